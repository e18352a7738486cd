# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest built from source with the game, for a cross build whose target
# has no GoogleTest package (Debian's libgtest-dev ships the source).
set(KELVORA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS ${KELVORA_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source at ${KELVORA_GOOGLETEST_SOURCE} (install libgtest-dev)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KELVORA_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# It names its targets as the installed package does (GTest::gtest ...).
if(NOT TARGET GTest::gtest_main)
  message(FATAL_ERROR "GoogleTest at ${KELVORA_GOOGLETEST_SOURCE} has no GTest::gtest_main target")
endif()
