# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game in virtual time through the test harness.
if(TARGET kelvora_test_support)
  add_executable(kelvora_bench_game ${CMAKE_CURRENT_LIST_DIR}/game_bench.cpp)
  target_link_libraries(kelvora_bench_game PRIVATE kelvora_test_support benchmark::benchmark)
  kelvora_warnings(kelvora_bench_game)
endif()
