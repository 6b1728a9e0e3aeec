# Configures and builds tests/outer_project in BUILD, then runs its program on the headless
# screen; any failure fails the test.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -DVIRURIRAR_ROOT=${ROOT} -DVIRURIRAR_TESTS=OFF
                        -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the outer project does not configure")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} -j ${JOBS} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the outer project does not build")
endif()
set(ENV{VIRURIRAR_SCREEN} headless)
execute_process(COMMAND ${BUILD}/hello RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the outer project's program failed with ${ran}")
endif()
