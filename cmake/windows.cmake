# Windows-only programs built against the real system libraries: they cannot run here,
# but building them proves that the program's sources link on Windows.
add_executable(tree_probe ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/tree_probe.cpp)
target_link_libraries(tree_probe PRIVATE virurirar_program)
virurirar_warnings(tree_probe)

# The programs written as for the Windows SDK (tests/sdk/) compiled unchanged against the
# real system libraries: they run only on the platform's headless screen, but building
# them here shows they were written as for Windows.
virurirar_sources(sdk_programs "${CMAKE_CURRENT_SOURCE_DIR}/tests/sdk")
foreach(source ${sdk_programs})
  get_filename_component(name ${source} NAME_WE)
  add_executable(sdk_${name} WIN32 ${source})
  target_link_libraries(sdk_${name} PRIVATE shell32 ole32 uuid comctl32 comdlg32 mpr winmm gdi32 user32)
  # MinGW's GCC does not know MSVC's `#pragma comment(lib, ...)`; it asks for nothing here.
  target_compile_options(sdk_${name} PRIVATE -UNOMINMAX -Wno-unknown-pragmas)
  if(source MATCHES "\\.c$")
    set_target_properties(sdk_${name} PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
    virurirar_warnings(sdk_${name})
  endif()
endforeach()
