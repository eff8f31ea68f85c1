# Run as a script (cmake -P) after the module is linked: puts the page's
# files beside it and stamps the service worker with a digest of them all,
# so that a browser holding an older copy fetches the new one.
# In: SOURCE (web/), ICON (the program's icon), SITE (the folder served).
set(files index.html style.css app.js manifest.webmanifest)
foreach(name IN LISTS files)
  configure_file("${SOURCE}/${name}" "${SITE}/${name}" COPYONLY)
endforeach()
configure_file("${ICON}" "${SITE}/icon.svg" COPYONLY)

set(digests "")
foreach(name IN LISTS files ITEMS icon.svg tavrel.js tavrel.wasm)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 stamp "${digests}")
string(SUBSTRING "${stamp}" 0 16 TAVREL_SITE_STAMP)
configure_file("${SOURCE}/sw.js.in" "${SITE}/sw.js" @ONLY)
