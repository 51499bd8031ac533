# Writes the service worker from its template (cmake -P): its cache's name
# is a hash of the files it keeps, so that every new build replaces the
# cache of the last one, and the files it keeps only once asked for go
# with their own hashes. -DDIR (the page's folder), -DFILES (the names of
# the files kept, separated by |), -DLATER (those of them kept once asked
# for), -DIN (the template), -DOUT.
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" later "${LATER}")
set(hashes "")
set(entries "")
foreach(f ${files})
  file(SHA256 "${DIR}/${f}" h)
  string(APPEND hashes "${h}")
  list(FIND later "${f}" at)
  if(at GREATER -1)
    if(entries)
      string(APPEND entries ", ")
    endif()
    string(APPEND entries "'${f}': '${h}'")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 KORVANE_PAGE_VERSION)
set(KORVANE_LATER_FILES "${entries}")
configure_file("${IN}" "${OUT}" @ONLY)
