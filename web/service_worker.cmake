# Writes the service worker from its template (cmake -P): its cache's name
# is a hash of the files it keeps, so that every new build replaces the
# cache of the last one. -DDIR (the page's folder), -DFILES (their names,
# separated by |), -DIN (the template), -DOUT.
string(REPLACE "|" ";" files "${FILES}")
set(hashes "")
foreach(f ${files})
  file(SHA256 "${DIR}/${f}" h)
  string(APPEND hashes "${h}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 KORVANE_PAGE_VERSION)
configure_file("${IN}" "${OUT}" @ONLY)
