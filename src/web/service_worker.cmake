# Writes FOLDER/service-worker.js from TEMPLATE, for the files FILES (comma-separated,
# relative to FOLDER): each with its SHA-256, and the version named by a hash of them
# all, so that a change to any file makes a new version. Run by the build, after every
# file is in place.
string(REPLACE "," ";" files "${FILES}")
set(entries)
foreach(file IN LISTS files)
  file(SHA256 "${FOLDER}/${file}" hash)
  list(APPEND entries "${file} ${hash}")
endforeach()
string(REPLACE ";" "," FILES "${entries}")
string(SHA256 VERSION "${FILES}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
file(READ "${TEMPLATE}" template)
string(CONFIGURE "${template}" worker @ONLY)
file(WRITE "${FOLDER}/service-worker.js.new" "${worker}")
file(RENAME "${FOLDER}/service-worker.js.new" "${FOLDER}/service-worker.js")
