# Shared build helpers.

# Our own code builds with every warning as an error.
function(virurirar_warnings target)
  if(VIRURIRAR_FUZZ)
    target_compile_options(${target} PRIVATE -Wall -Wextra)  # another compiler: warnings stay warnings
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
