# Install folders and the rules shared by the project's programs and libraries.
#
# The project's shared libraries have no headers and no versioned names, and
# the font library is loaded by name, so they go into a private folder
# ${CMAKE_INSTALL_LIBDIR}/Pictaro15. Programs find them through a RUNPATH
# relative to their own folder; the libraries find each other beside themselves.
include(GNUInstallDirs)

set(PX_INSTALL_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/Pictaro15")
# The private library folder seen from the programs' folder ("../lib/Pictaro15" by default).
file(RELATIVE_PATH PX_BINDIR_TO_PRIVATE_LIBDIR "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/Pictaro15")

# The installed data folder seen from the programs' folder ("../share/Pictaro15" by default).
file(RELATIVE_PATH PX_BINDIR_TO_DATADIR "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/Pictaro15")

# px_install_library(<target>): a project shared library into the private folder.
function(px_install_library target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION "${PX_INSTALL_PRIVATE_LIBDIR}")
endfunction()

# px_install_program(<target>): a program into the programs' folder.
function(px_install_program target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${PX_BINDIR_TO_PRIVATE_LIBDIR}")
  install(TARGETS ${target} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()
