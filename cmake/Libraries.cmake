# SPDX-License-Identifier: GPL-3.0-or-later
include(${CMAKE_CURRENT_LIST_DIR}/Warnings.cmake)

# A library of ours: one per folder of src/, its headers named from src/
# ("board/form.h"). Which folder may include which is not left to the include
# path: tests/ checks every #include against the allowed arrows of
# docs/architecture.md (cmake/IncludeArrows.cmake).
function(kelvora_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  kelvora_warnings(${target})
endfunction()
