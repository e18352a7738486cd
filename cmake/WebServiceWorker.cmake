# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the browser site's service worker, SITE/sw.js, from its template,
# once every other file of the site is in place:
#   cmake -DSITE=folder -DFILES=list -DTEMPLATE=sw.js.in -P WebServiceWorker.cmake
# FILES names the site's files, one a line, relative to SITE. The worker gets
# them in byte order and a version: the first 16 hex digits of the SHA-256 of
# the lines `sha256sum` prints for them and for the template, as in
#   { (cd SITE && LC_ALL=C sort -u FILES | xargs sha256sum)
#     (cd src/web/site && sha256sum sw.js.in); } | sha256sum
# Files in SITE that the site no longer has (left by an older build) are
# removed, so that a server of the folder serves what the worker caches.
cmake_minimum_required(VERSION 3.25)
foreach(input IN ITEMS SITE FILES TEMPLATE)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR "Missing ${input}: ${${input}}")
  endif()
endforeach()

file(STRINGS "${FILES}" files)
list(SORT files)
list(REMOVE_DUPLICATES files)
if("sw.js" IN_LIST files)
  message(FATAL_ERROR "${FILES} names sw.js, the worker itself")
endif()

set(listing "")
set(names "")
foreach(file IN LISTS files)
  # Plain names, written into the worker's JavaScript as they are.
  if(NOT file MATCHES "^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$")
    message(FATAL_ERROR "Not a plain file name for the site: '${file}'")
  endif()
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "The site has no ${file}")
  endif()
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND listing "${digest}  ${file}\n")
  string(APPEND names "  '${file}',\n")
endforeach()
file(SHA256 "${TEMPLATE}" digest)
cmake_path(GET TEMPLATE FILENAME template_name)
string(APPEND listing "${digest}  ${template_name}\n")
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 KELVORA_SITE_VERSION)
set(KELVORA_SITE_FILES "[\n${names}]")

file(GLOB_RECURSE present RELATIVE "${SITE}" "${SITE}/*")
foreach(file IN LISTS present)
  if(NOT file IN_LIST files AND NOT file STREQUAL "sw.js")
    file(REMOVE "${SITE}/${file}")
  endif()
endforeach()

file(READ "${TEMPLATE}" template)
string(CONFIGURE "${template}" worker @ONLY)
file(WRITE "${SITE}/sw.js" "${worker}")
list(LENGTH files count)
message(STATUS "${SITE}/sw.js: version ${KELVORA_SITE_VERSION} of ${count} files")
