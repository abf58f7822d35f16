# `cpack` (run in the build folder after building) makes a Debian package
# of what `cmake --install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnolt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sitemap Varnolt")
set(CPACK_PACKAGE_CONTACT "Sitemap Varnolt maintainers <maintainers@varnolt.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sitemap builder: collect a site's pages, review them, write sitemaps")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Builds the list of a web site's page URLs from a local folder, a live crawl or an FTP folder, lets the "
       "owner review it, and writes Google XML sitemaps, a text URL list and static HTML site-map pages, and "
       "uploads them. Desktop program (varnolt) and command line (varnolt-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://varnolt.example/")
# Library dependencies come from the installed programs themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Links, help pages and folders open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
