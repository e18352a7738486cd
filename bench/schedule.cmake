# The game's timer schedule, recorded from a round and replayed by the bare
# reference loops that the real-time benchmarks compare themselves with.
if(TARGET kelvora_board)
  add_library(kelvora_bench_timer_schedule STATIC ${CMAKE_CURRENT_LIST_DIR}/timer_schedule.cpp)
  target_include_directories(kelvora_bench_timer_schedule PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(kelvora_bench_timer_schedule PUBLIC kelvora_board)
  kelvora_warnings(kelvora_bench_timer_schedule)
endif()

# A whole round's schedule in virtual time, written for the Windows build's
# reference loop (bench/wine-realtime runs it).
if(TARGET kelvora_test_support)
  add_executable(kelvora_bench_schedule ${CMAKE_CURRENT_LIST_DIR}/schedule_main.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/virtual_round.cpp)
  target_link_libraries(kelvora_bench_schedule PRIVATE kelvora_bench_timer_schedule kelvora_test_support)
  kelvora_warnings(kelvora_bench_schedule)
endif()
