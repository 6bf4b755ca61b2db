# Installing and packaging the game: `cmake --install` puts the binary in
# bin/, the content in share/wreckyard/ (where the binary looks for it,
# beside its own bin/), the icon in the hicolor theme and the desktop entry
# in share/applications/. CPack makes a .deb of the same files whose
# dependencies dpkg-shlibdeps reads from the binary (SDL2, Bullet, OpenAL
# Soft, SQLite, epoxy ...). The architecture comes from the toolchain, so a
# cross build (an arm64 toolchain file) packages for its own target.
include(GNUInstallDirs)

install(TARGETS wreckyard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wreckyard COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/content/icons/wreckyard.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/wreckyard.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)

# Debian's name of the target's architecture.
set(_processor "${CMAKE_SYSTEM_PROCESSOR}")
string(TOLOWER "${_processor}" _processor)
if(_processor MATCHES "^(x86_64|amd64)$")
  set(WY_DEB_ARCH amd64)
elseif(_processor MATCHES "^(aarch64|arm64)$")
  set(WY_DEB_ARCH arm64)
elseif(_processor MATCHES "^armv7")
  set(WY_DEB_ARCH armhf)
elseif(_processor MATCHES "^(i[3-6]86)$")
  set(WY_DEB_ARCH i386)
else()
  set(WY_DEB_ARCH "${_processor}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wreckyard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Wreckyard developers")
set(CPACK_PACKAGE_CONTACT "The Wreckyard developers <wreckyard@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Car-battle arena game: steer, ram the other cars, clear the arena of zombies")
set(CPACK_PACKAGE_INSTALL_DIRECTORY wreckyard)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${WY_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})
include(CPack)
