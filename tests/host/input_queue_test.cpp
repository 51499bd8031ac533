// A live host's input queue: room for 15 keys waiting for the game, counting
// those handed over that the game has not taken; other input always queues.
#include "host/input_queue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvane::host {
namespace {

InputEvent key(int ascii) {
    InputEvent e;
    e.ascii = ascii;
    return e;
}

// Pushes the keys of `text`; the ones that found room, in order.
std::string push_keys(InputQueue& queue, const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (queue.push(key(c))) kept += c;
    }
    return kept;
}

// Takes everything queued: keys as their characters, other events as '*'.
std::string take_all(InputQueue& queue) {
    std::string taken;
    InputEvent e;
    while (queue.take(e))
        taken += e.kind == InputEvent::Kind::key ? static_cast<char>(e.ascii) : '*';
    return taken;
}

TEST(InputQueue, HoldsFifteenKeysAndDropsTheRestButNeverOtherInput) {
    InputQueue queue;
    EXPECT_EQ(push_keys(queue, "abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmno");
    EXPECT_TRUE(queue.push(InputEvent::pointer_at(10, 20)));
    EXPECT_TRUE(queue.push(InputEvent::button_change(Button::left, true)));
    EXPECT_TRUE(queue.push(InputEvent::end_of_run(0)));
    EXPECT_EQ(take_all(queue), "abcdefghijklmno***");
}

TEST(InputQueue, KeysHandedOverWaitUntilTheGameTakesThem) {
    InputQueue queue;
    ASSERT_EQ(push_keys(queue, "0123456789abcde"), "0123456789abcde");
    EXPECT_EQ(take_all(queue), "0123456789abcde");
    EXPECT_EQ(push_keys(queue, "x"), "");  // all fifteen still wait in the PC

    // The game takes them in the order they were handed over.
    const std::optional<InputEvent> first = queue.key_taken();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ascii, '0');
    EXPECT_EQ(push_keys(queue, "xy"), "x");
    std::string taken;
    for (int i = 0; i < 14; ++i) taken += static_cast<char>(queue.key_taken().value().ascii);
    EXPECT_EQ(taken, "123456789abcde");
    EXPECT_FALSE(queue.key_taken());  // "x" is queued, not handed over yet
    EXPECT_EQ(push_keys(queue, "ABCDEFGHIJKLMNOPQRS"), "ABCDEFGHIJKLMN");
    EXPECT_EQ(take_all(queue), "xABCDEFGHIJKLMN");
}

TEST(InputQueue, KeysTakenThatWereNeverHandedOverMakeNoExtraRoom) {
    InputQueue queue;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(queue.key_taken());  // keys from a replay, say
    EXPECT_EQ(push_keys(queue, "abcdefghijklmnopqrst").size(), 15u);
}

TEST(InputQueue, ClearingForgetsWhatIsQueuedNotWhatTheGameHolds) {
    InputQueue queue;
    push_keys(queue, "abcdefghij");
    InputEvent e;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(queue.take(e));
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(push_keys(queue, "ABCDEFGHIJKLMNOP"), "ABCDEFGHIJK");
}

}  // namespace
}  // namespace korvane::host
