# Windows-only programs built against the real system libraries: they cannot run here,
# but building them proves that the program's sources link on Windows.
add_executable(tree_probe ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/tree_probe.cpp)
target_link_libraries(tree_probe PRIVATE virurirar_program)
virurirar_warnings(tree_probe)
