# What `cmake --install` puts in place besides the targets each folder
# installs: the CMake package, the pkg-config file and the licence.
include(CMakePackageConfigHelpers)

set(MPP_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/mppfilter)
install(EXPORT mppfilterTargets NAMESPACE mppfilter::
        DESTINATION ${MPP_CMAKE_PACKAGE_DIR} FILE mppfilterTargets.cmake)
configure_package_config_file(cmake/mppfilterConfig.cmake.in
  ${PROJECT_BINARY_DIR}/mppfilterConfig.cmake INSTALL_DESTINATION ${MPP_CMAKE_PACKAGE_DIR})
# Version 0.x keeps the soname libmppfilter.so.0: any 0.y satisfies a request for 0.x.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/mppfilterConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/mppfilterConfig.cmake
              ${PROJECT_BINARY_DIR}/mppfilterConfigVersion.cmake
        DESTINATION ${MPP_CMAKE_PACKAGE_DIR})

# pkg-config: with relative install folders the prefix is given from the
# .pc file's own folder (${pcfiledir}), so a moved tree still builds.
set(MPP_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(MPP_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(MPP_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(MPP_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH MPP_PC_UP "/root/${MPP_PC_DIR}" "/root")
  string(REGEX REPLACE "/$" "" MPP_PC_UP "${MPP_PC_UP}")
  set(MPP_PC_PREFIX "\${pcfiledir}/${MPP_PC_UP}")
  set(MPP_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(MPP_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(cmake/mppfilter.pc.in ${PROJECT_BINARY_DIR}/mppfilter.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/mppfilter.pc DESTINATION ${MPP_PC_DIR})

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
