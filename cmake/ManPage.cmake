# Writes the man page of starboat from its --help text: cmake -DEXE=... -DOUT=... -P ManPage.cmake
execute_process(COMMAND ${EXE} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "starboat --help failed: ${rc}")
endif()
# Backslashes and leading dots mean something to troff.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "\n\\." "\n\\\\&." help "${help}")
string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE ${OUT} ".TH STARBOAT 6 \"${today}\" \"Starboat\" \"Games\"
.SH NAME
starboat \\- an idle management game aboard a small spaceship
.SH DESCRIPTION
Command a small spaceship of up to six floors. The crew work the machines on their own, are paid in gold,
diamonds and iron, and fight the raiders who board the lowest floor; you research, build and upgrade
machines, buy floors and recruit crew. Every text exists in Chinese and English.
.PP
Without options the game opens its window. F3 shows the debug panel (with \\fB\\-\\-debug\\fR), F11 toggles
fullscreen, F12 saves a screenshot into the data directory, Esc closes the top message box or panel and
Return confirms a message box.
.SH OPTIONS
.nf
${help}
.fi
.SH FILES
.TP
.I ~/.local/share/starboat
The data directory: the store prefs.sqlite3 (save record, settings, window placement) and the log.
")
