#!/usr/bin/env bash
# Bad input to the Windows program gets the statuses and the messages the
# native one gives: a script that is not there or is a folder, a script's
# error, outputs that cannot be written (a folder that is not there, a
# folder in the output's place), options refused, and one file named twice.
set -u
source "$(dirname "$0")/lib.sh"
work_begin bad_input_same

printf 'wait 2500\nkey +\nwait 9000\nkey q\n' >"$WORK/good.txt"
printf 'wait 100\nkey\n' >"$WORK/keyless.txt"
printf 'wait 100\nfly away\n' >"$WORK/unknown.txt"
mkdir -p "$WORK/a-folder"
cases=(
    "missing-script|--host=headless --script=nowhere.txt"
    "folder-script|--host=headless --script=a-folder"
    "script-without-key|--host=headless --script=keyless.txt"
    "script-unknown-line|--host=headless --script=unknown.txt"
    "trace-in-missing-folder|--host=headless --script=good.txt --trace=gone/run.trace"
    "screenshot-in-missing-folder|--host=headless --script=good.txt --screenshot=gone/last.png"
    "screenshot-on-a-folder|--host=headless --script=good.txt --screenshot=a-folder"
    "trace-on-a-folder|--host=headless --script=good.txt --trace=a-folder"
    "option-of-another-host|--host=headless --script=good.txt --scale=2"
    "bad-adapter|--host=headless --script=good.txt --adapter=cga"
    "bad-number|--host=headless --script=good.txt --epoch=soon"
    "same-file-twice|--host=headless --script=good.txt --trace=good.txt"
)
for c in "${cases[@]}"; do
    name=${c%%|*}
    # shellcheck disable=SC2086
    same_runs "$name" "$WORK/good.txt $WORK/keyless.txt $WORK/unknown.txt $WORK/a-folder" ${c#*|}
    status=$(cat "$WORK/$name/native/status")
    [ "$status" -ne 0 ] && [ "$status" -ne 1 ] || fail "$name: the native run ended with $status"
    [ -s "$WORK/$name/native/err" ] || fail "$name: the native run said nothing"
done
echo "bad_input_same: ok"
