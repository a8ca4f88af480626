# Configures the probe project twice: with the machine's pkg-config search path, where FFTW is
# installed, it must succeed; with a search path that holds no module at all it must fail and
# name the package to install.
#   cmake -DTAVRO_SOURCE_DIR=... -DWORK_DIR=... -P fftw_configure_test.cmake
set(probe ${TAVRO_SOURCE_DIR}/tests/cmake/fftw_probe)

function(configure_probe dir result output)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${probe} -B ${dir} -DTAVRO_SOURCE_DIR=${TAVRO_SOURCE_DIR}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

configure_probe(${WORK_DIR}/present rc out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "with FFTW installed the configure failed:\n${out}")
endif()

file(MAKE_DIRECTORY ${WORK_DIR}/no-modules)
set(ENV{PKG_CONFIG_LIBDIR} ${WORK_DIR}/no-modules)
set(ENV{PKG_CONFIG_PATH} ${WORK_DIR}/no-modules)
configure_probe(${WORK_DIR}/absent rc out)
if(rc EQUAL 0)
  message(FATAL_ERROR "without FFTW the configure succeeded:\n${out}")
endif()
if(NOT out MATCHES "libfftw3-dev")
  message(FATAL_ERROR "without FFTW the configure did not name libfftw3-dev:\n${out}")
endif()
