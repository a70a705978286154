# The Debian package and the .tar.gz of the installed tree, made by CPack from the install rules
# (scripts/build-packages builds them with Debian's hardening flags and checks them).
set(CPACK_PACKAGE_NAME pictaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "orvanel game studio")
set(CPACK_PACKAGE_CONTACT "orvanel game studio <games@orvanel.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://orvanel.example/pictaro/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-swap puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
"A picture is cut into 16 by 9 square tiles and the tiles are shuffled; click
two tiles to exchange them until the picture is whole again. Pictures come in
puzzle sets of sixteen: four sets of photos come with the game, and the set
maker pictaro-setmaker turns sixteen photos of your own into a set, which the
game finds in the per-user folder.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME pictaro-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends: the shared libraries the programs link
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
