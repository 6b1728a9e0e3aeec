# Shared build helpers.

# Our own code builds with every warning as an error.
function(virurirar_warnings target)
  # Another compiler (the fuzzers') or another project's build settings: warnings stay
  # warnings, so a compiler's false alarm at their optimisation level cannot stop them.
  if(VIRURIRAR_FUZZ OR NOT PROJECT_IS_TOP_LEVEL)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  endif()
endfunction()

# The sources of one folder (not recursive), sorted so the build is stable.
function(virurirar_sources out dir)
  file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# ---------------------------------------------------------------------------
# Resources: virurirar_add_resources(<target> <rc files...>)
#
# Compiles resource scripts for a program. Art sources (`*.art` beside a script or in its
# `art/` folder, see tools/art.cpp) are turned into .bmp/.ico first, so a script names
# them as "toolbar.bmp". On Windows the scripts are linked natively; on POSIX windres makes
# a .res of each, whose bytes are embedded in <target> and registered with the platform at
# start-up; the target's property VIRURIRAR_RESOURCE_FILES lists those .res files. The files
# a script names (icons, bitmaps, raw data, included headers) are found whatever their case,
# as on Windows (tools/rc_names.cpp). Scripts
# include <windows.h> (and the other API headers) in both builds: on POSIX they get the
# platform's constants, generated from platform/include.
if(WIN32)
  enable_language(RC)
endif()
# A cache entry, so the functions find their helpers when another project calls them.
set(VIRURIRAR_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "the platform's CMake helpers")

# virurirar_host_tool(<out> <name>): tools/<name>.cpp built as virurirar_<name> to run on the
# build machine, also when cross-compiling; <out> is the command that runs it. A cross build
# makes it with the host compiler, under the target virurirar_<name>_host.
function(virurirar_host_tool out name)
  set(source ${VIRURIRAR_CMAKE_DIR}/../tools/${name}.cpp)
  set(tool_target virurirar_${name})
  if(NOT CMAKE_CROSSCOMPILING)
    if(NOT TARGET ${tool_target})
      add_executable(${tool_target} ${source})
      virurirar_warnings(${tool_target})
    endif()
    set(${out} $<TARGET_FILE:${tool_target}> PARENT_SCOPE)
    return()
  endif()
  set(tool ${CMAKE_BINARY_DIR}/tools/${tool_target})
  if(NOT TARGET ${tool_target}_host)
    find_program(VIRURIRAR_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    file(GLOB tool_headers ${VIRURIRAR_CMAKE_DIR}/../tools/*.h)
    add_custom_command(OUTPUT ${tool}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools
      COMMAND ${VIRURIRAR_HOST_CXX} -std=c++20 -O1 -o ${tool} ${source}
      DEPENDS ${source} ${tool_headers} VERBATIM)
    add_custom_target(${tool_target}_host DEPENDS ${tool})
  endif()
  set(${out} ${tool} PARENT_SCOPE)
endfunction()

# The platform's API constants as a macro-only header that windres can read. The rule lives
# in the directory of its first use (the platform's); other targets order after it.
function(virurirar_rc_headers out)
  set(dir ${CMAKE_BINARY_DIR}/rc-include)
  if(NOT TARGET virurirar_rc_headers)
    set(include ${VIRURIRAR_CMAKE_DIR}/../platform/include)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${include}/*.h)
    add_custom_command(OUTPUT ${dir}/windows.h
      COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DINCLUDE=${include} -DOUT=${dir}
              -P ${VIRURIRAR_CMAKE_DIR}/rc_headers.cmake
      DEPENDS ${headers} ${VIRURIRAR_CMAKE_DIR}/rc_headers.cmake VERBATIM)
    add_custom_target(virurirar_rc_headers DEPENDS ${dir}/windows.h)
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

function(virurirar_add_resources target)
  virurirar_host_tool(art_tool art)
  virurirar_host_tool(names_tool rc_names)
  set(art_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-art)
  set(art_outputs)
  set(search_dirs)
  foreach(rc ${ARGN})
    get_filename_component(rc ${rc} ABSOLUTE)
    get_filename_component(rc_dir ${rc} DIRECTORY)
    list(APPEND search_dirs ${rc_dir})
    file(GLOB arts CONFIGURE_DEPENDS ${rc_dir}/*.art ${rc_dir}/art/*.art)
    foreach(art ${arts})
      get_filename_component(name ${art} NAME)
      string(REGEX REPLACE "\\.art$" "" name ${name})
      set(output ${art_dir}/${name})
      if(NOT output IN_LIST art_outputs)
        add_custom_command(OUTPUT ${output}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${art_dir}
          COMMAND ${art_tool} ${art} ${output}
          DEPENDS ${art} ${art_tool} VERBATIM)
        list(APPEND art_outputs ${output})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES search_dirs)

  # Each script goes to the compiler through rc_names, which spells the files it names as
  # they are on disk, so that a script written on Windows finds them whatever their case.
  set(names_args)
  foreach(dir ${search_dirs} ${art_dir})
    list(APPEND names_args -I ${dir})
  endforeach()
  if(WIN32)
    foreach(dir ${CMAKE_FIND_ROOT_PATH})
      if(IS_DIRECTORY ${dir}/include)
        list(APPEND names_args -S ${dir}/include)
      endif()
    endforeach()
  else()
    virurirar_rc_headers(rc_include)
    list(APPEND names_args -S ${rc_include})
  endif()
  set(prepared_scripts)
  set(index 0)
  foreach(rc ${ARGN})
    get_filename_component(rc ${rc} ABSOLUTE)
    get_filename_component(name ${rc} NAME)
    set(prepared ${CMAKE_CURRENT_BINARY_DIR}/${target}-rc/${index}-${name})
    set(extra_depends)
    if(NOT WIN32)
      set(extra_depends ${rc_include}/windows.h)
    endif()
    add_custom_command(OUTPUT ${prepared}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target}-rc
      COMMAND ${names_tool} ${rc} ${prepared} ${prepared}.d ${names_args}
      DEPENDS ${rc} ${names_tool} ${art_outputs} ${extra_depends}
      DEPFILE ${prepared}.d VERBATIM)
    list(APPEND prepared_scripts ${prepared})
    math(EXPR index "${index} + 1")
  endforeach()

  if(WIN32)
    target_sources(${target} PRIVATE ${prepared_scripts})
    target_include_directories(${target} PRIVATE ${art_dir} ${search_dirs})
    add_custom_target(${target}_art DEPENDS ${art_outputs})
    foreach(tool virurirar_art_host virurirar_rc_names_host)
      if(TARGET ${tool})
        add_dependencies(${target}_art ${tool})
      endif()
    endforeach()
    add_dependencies(${target} ${target}_art)
    return()
  endif()

  add_dependencies(${target} virurirar_rc_headers)
  find_program(VIRURIRAR_WINDRES NAMES i686-w64-mingw32-windres x86_64-w64-mingw32-windres windres REQUIRED)
  set(search_args)
  foreach(dir ${search_dirs} ${art_dir})
    list(APPEND search_args -I ${dir})
  endforeach()
  set(index 0)
  foreach(rc ${ARGN})
    get_filename_component(name ${rc} NAME_WE)
    list(GET prepared_scripts ${index} prepared)
    set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}-${index}-${name}.res)
    set(embedded ${res}.cpp)
    # A script's own includes (resource.h, per-language scripts) are tracked by depfiles.
    add_custom_command(OUTPUT ${res}
      COMMAND ${VIRURIRAR_WINDRES} --preprocessor-arg=-nostdinc
              --preprocessor-arg=-MD --preprocessor-arg=-MF --preprocessor-arg=${res}.d
              --preprocessor-arg=-MT --preprocessor-arg=${res}
              -I ${rc_include} ${search_args} -O res -o ${res} ${prepared}
      DEPENDS ${prepared} ${rc_include}/windows.h ${art_outputs}
      DEPFILE ${res}.d VERBATIM)
    add_custom_command(OUTPUT ${embedded}
      COMMAND ${CMAKE_COMMAND} -DIN=${res} -DOUT=${embedded} -P ${VIRURIRAR_CMAKE_DIR}/embed_res.cmake
      DEPENDS ${res} ${VIRURIRAR_CMAKE_DIR}/embed_res.cmake VERBATIM)
    target_sources(${target} PRIVATE ${embedded})
    set_property(TARGET ${target} APPEND PROPERTY VIRURIRAR_RESOURCE_FILES ${res})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()
