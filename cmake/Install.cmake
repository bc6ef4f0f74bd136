# What an installed copy needs, in the standard places, and its Debian package
# (`cpack -G DEB` in the build folder). The package installs under /usr.

set(VELLORA_RELEASE_DATE "2026-12-13" CACHE STRING "Date of this version's release (YYYY-MM-DD)")
set(generated "${CMAKE_BINARY_DIR}/data")

install(TARGETS vellora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/app.vellora.Vellora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/app.vellora.Vellora.metainfo.xml.in
  "${generated}/app.vellora.Vellora.metainfo.xml" @ONLY)
install(FILES "${generated}/app.vellora.Vellora.metainfo.xml"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, made from --help and --version.
find_program(HELP2MAN help2man REQUIRED)
add_custom_command(OUTPUT "${generated}/vellora.1.gz"
  COMMAND ${HELP2MAN} --no-info --section 1
    --name "lessons with your tutor, and your paper through the desk camera"
    --output "${generated}/vellora.1" $<TARGET_FILE:vellora>
  COMMAND gzip -9nf "${generated}/vellora.1"
  DEPENDS vellora
  COMMENT "Writing the manual page")
add_custom_target(vellora-manual ALL DEPENDS "${generated}/vellora.1.gz")
install(FILES "${generated}/vellora.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The hand models, with their licence and notice (tools/models/fetch-hand-models
# makes them in the build folder before packaging; a copy without them sees no
# hands and says so in its log).
set(VELLORA_MODELS_DIR "${CMAKE_BINARY_DIR}/models" CACHE PATH "The hand models to install")
install(DIRECTORY "${VELLORA_MODELS_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/vellora/models
  OPTIONAL FILES_MATCHING PATTERN "*.onnx" PATTERN "*-hand-models")

# Debian's copyright and changelog.
execute_process(COMMAND date -u -R -d "${VELLORA_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE VELLORA_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(data/debian/changelog.in "${generated}/changelog.Debian" @ONLY)
add_custom_command(OUTPUT "${generated}/changelog.Debian.gz"
  COMMAND gzip -9nkf "${generated}/changelog.Debian"
  DEPENDS "${generated}/changelog.Debian")
add_custom_target(vellora-changelog ALL DEPENDS "${generated}/changelog.Debian.gz")
install(FILES data/debian/copyright "${generated}/changelog.Debian.gz"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vellora)
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME vellora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellora)
set(CPACK_PACKAGE_VENDOR Vellora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Vellora <${VELLORA_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "lessons with your tutor, and your paper through the desk camera")
set(CPACK_PACKAGE_DESCRIPTION
  "Vellora is the desktop application of the Vellora tutoring service: your
lessons, courses and papers in one window, and a desk camera that finds your
sheet of paper and hands your tutor a flattened, scan-like photo of it.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)  # the packaging's own revision
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELLORA_PRODUCTION_ORIGIN}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library names them: the camera and its decoders.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_STRIP_FILES ON)
include(CPack)
