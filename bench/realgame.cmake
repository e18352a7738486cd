# SPDX-License-Identifier: GPL-3.0-or-later
# The real game in the real Qt window, offscreen, on real time: a whole game
# with its timer lateness, paints, CPU and memory; the start-up to the first
# painted frame; and a long run with the end's first dialog left open. The
# player shares the tests' board helpers, so these come with the tests.
if(TARGET kelvora_board_pixels)
# The bare reference loops' timer schedule, and a program starting itself
# again as a child.
add_library(kelvora_bench_run_self STATIC ${CMAKE_CURRENT_LIST_DIR}/run_self.cpp)
target_include_directories(kelvora_bench_run_self PUBLIC ${CMAKE_CURRENT_LIST_DIR})
kelvora_warnings(kelvora_bench_run_self)

add_library(kelvora_bench_real_window STATIC ${CMAKE_CURRENT_LIST_DIR}/real_window.cpp)
target_include_directories(kelvora_bench_real_window PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kelvora_bench_real_window PUBLIC kelvora_qt_game)
# Qt's offscreen platform on the tests' 1920 x 1080 screen: its own default
# screen (800 x 600) cannot hold the window, which would then be shown smaller
# and measured at a scale no player of a full-sized board sees.
target_compile_definitions(kelvora_bench_real_window PUBLIC
  KELVORA_BENCH_PLATFORM="offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/qt/offscreen_screen.json")
kelvora_warnings(kelvora_bench_real_window)

add_library(kelvora_bench_real_player STATIC ${CMAKE_CURRENT_LIST_DIR}/real_player.cpp)
target_link_libraries(kelvora_bench_real_player PUBLIC kelvora_bench_real_window kelvora_board_pixels
                                                       kelvora_test_support)
kelvora_warnings(kelvora_bench_real_player)

add_executable(kelvora_bench_realtime ${CMAKE_CURRENT_LIST_DIR}/realtime_bench.cpp)
target_link_libraries(kelvora_bench_realtime PRIVATE kelvora_bench_real_player
                                                     kelvora_bench_timer_schedule kelvora_bench_run_self)
kelvora_warnings(kelvora_bench_realtime)

add_executable(kelvora_bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_link_libraries(kelvora_bench_startup PRIVATE kelvora_bench_real_window kelvora_bench_run_self)
kelvora_warnings(kelvora_bench_startup)

add_executable(kelvora_long_run_window ${CMAKE_CURRENT_LIST_DIR}/long_run_window.cpp)
target_link_libraries(kelvora_long_run_window PRIVATE kelvora_bench_real_player)
kelvora_warnings(kelvora_long_run_window)
endif()

# The save of a ranking shared by many copies of the game, against one copy
# alone, and the real window's ticks while its saves wait on the others.
if(TARGET kelvora_bench_real_window AND TARGET kelvora_ranking_saver)
  add_executable(kelvora_bench_shared_ranking ${CMAKE_CURRENT_LIST_DIR}/shared_ranking_bench.cpp)
  target_link_libraries(kelvora_bench_shared_ranking PRIVATE kelvora_bench_real_window)
  add_dependencies(kelvora_bench_shared_ranking kelvora_ranking_saver)
  kelvora_warnings(kelvora_bench_shared_ranking)
endif()
