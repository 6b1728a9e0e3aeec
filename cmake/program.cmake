# The program: a Win32 program that builds unchanged for POSIX (on virurirar_platform)
# and for 32-bit Windows (on the real system libraries).
set(VIRURIRAR_PROGRAM_DIRS tree app browser panes dialogs)

set(program_sources)
foreach(dir ${VIRURIRAR_PROGRAM_DIRS})
  virurirar_sources(found "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  list(APPEND program_sources ${found})
endforeach()
# The entry routine belongs to the executable alone, so tests can link the library.
set(program_entry ${CMAKE_CURRENT_SOURCE_DIR}/app/win_main.cpp)
list(REMOVE_ITEM program_sources ${program_entry})

add_library(virurirar_program STATIC ${program_sources})
target_include_directories(virurirar_program PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
virurirar_warnings(virurirar_program)
if(WIN32)
  target_link_libraries(virurirar_program PUBLIC shell32 ole32 uuid comctl32 comdlg32 advapi32 version mpr gdi32 user32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake OPTIONAL)
else()
  target_link_libraries(virurirar_program PUBLIC virurirar_platform)
endif()

# The program itself: the entry routine, the library and the resources.
if(EXISTS ${program_entry} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/resources/virurirar.rc)
  add_executable(virurirar WIN32 ${program_entry})
  target_link_libraries(virurirar PRIVATE virurirar_program)
  virurirar_warnings(virurirar)
  virurirar_add_resources(virurirar ${CMAKE_CURRENT_SOURCE_DIR}/resources/virurirar.rc)
endif()
