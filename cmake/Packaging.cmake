# `cpack --config <build>/CPackConfig.cmake` makes a Debian package that installs the VST 3 bundle
# (with its moduleinfo.json) into /usr/lib/vst3 and the LV2 bundle into /usr/lib/lv2, where hosts look
# for system-wide plug-ins.
set(CPACK_GENERATOR "DEB")
# Only the install component "bundle" (always <prefix>/lib/vst3 and <prefix>/lib/lv2), also in a build
# configured to install into the user's folders.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};bundle;/")
set(CPACK_PACKAGE_NAME "brindlewave-vthree")
set(CPACK_PACKAGE_VENDOR "Velgrave")
set(CPACK_PACKAGE_CONTACT "Velgrave <support@velgrave-audio.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stereo flanger audio effect (VST 3 and LV2 plug-in)")
set(CPACK_PACKAGE_DESCRIPTION "An independent flanger per side with rate, depth, feedback, wet delay \
and volume, a shared LFO shape, input routing and mono or stereo output.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
# The library packages the module links against, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
