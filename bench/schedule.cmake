# SPDX-License-Identifier: GPL-3.0-or-later
# The game's timer schedule, recorded from a round and replayed by the bare
# reference loops that the real-time benchmarks compare themselves with, and
# the figures they print, and the recording of a run's ticks.
if(TARGET kelvora_board)
  add_library(kelvora_bench_timer_schedule STATIC ${CMAKE_CURRENT_LIST_DIR}/timer_schedule.cpp
                                                  ${CMAKE_CURRENT_LIST_DIR}/run_figures.cpp
                                                  ${CMAKE_CURRENT_LIST_DIR}/tick_recorder.cpp)
  target_include_directories(kelvora_bench_timer_schedule PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(kelvora_bench_timer_schedule PUBLIC kelvora_board)
  kelvora_warnings(kelvora_bench_timer_schedule)
endif()

# The recorder's own tests, in virtual time, with the others.
if(TARGET kelvora_bench_timer_schedule AND TARGET kelvora_test_support)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(kelvora_bench_recorder_tests ${CMAKE_CURRENT_LIST_DIR}/tick_recorder_test.cpp)
  target_link_libraries(kelvora_bench_recorder_tests PRIVATE kelvora_bench_timer_schedule
                                                             GTest::gtest_main)
  kelvora_warnings(kelvora_bench_recorder_tests)
  gtest_discover_tests(kelvora_bench_recorder_tests)
endif()
