# FFTW 3 in double precision, for the frequency-domain commands: found through pkg-config as
# the target PkgConfig::FFTW3. Without it the configure stops and says which package to install.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFTW3 QUIET IMPORTED_TARGET fftw3)
if(NOT FFTW3_FOUND)
  message(FATAL_ERROR "FFTW 3 (pkg-config module fftw3) was not found. The frequency-domain "
    "commands need it: install the Debian package libfftw3-dev "
    "(scripts/install-deps, or: apt-get install libfftw3-dev).")
endif()
