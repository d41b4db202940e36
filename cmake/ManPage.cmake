# Writes the man page of starboat from its --help text: cmake -DEXE=... -DOUT=... -DVERSION=... -P ManPage.cmake
execute_process(COMMAND ${EXE} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "starboat --help failed: ${rc}")
endif()
# Backslashes and leading dots mean something to troff.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "\n\\." "\n\\\\&." help "${help}")
# The date of the page is the date of the source, so a rebuild writes the same page (SOURCE_DATE_EPOCH
# wins when a packager sets it).
string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE ${OUT} ".TH STARBOAT 6 \"${today}\" \"Starboat ${VERSION}\" \"Games\"
.SH NAME
starboat \\- idle management game aboard a small spaceship
.SH SYNOPSIS
.B starboat
.RI [ options ]
.br
.B starboat \\-\\-headless
.RB [ \\-\\-seconds
.IR S ]
.RB [ \\-\\-script
.IR FILE ]
.RI [ options ]
.br
.B starboat save export
.br
.B starboat save import
.IR FILE | \\-
.RB [ \\-\\-restamp ]
.br
.B starboat save backups
.br
.B starboat save restore
.I N
.br
.B starboat \\-\\-version
.SH DESCRIPTION
Command a small spaceship of up to six floors. The crew work the machines on their own, are paid in gold,
diamonds and iron, and fight the raiders who board the lowest floor; you research, build and upgrade
machines, buy floors and recruit crew. Every text exists in Chinese and English.
.PP
Without options the game opens its window. F3 shows the debug panel (with \\fB\\-\\-debug\\fR), F11 toggles
fullscreen, F12 saves a screenshot into the data directory, Esc closes the top message box or panel and
Return confirms a message box.
.PP
With \\fB\\-\\-headless\\fR it runs without a window, as fast as the machine allows, for scripted play,
tests and balance runs. Without a display and without \\fB\\-\\-headless\\fR it refuses to start rather
than run invisibly.
.SH OPTIONS
.nf
${help}
.fi
.SH SAVE COMMANDS
.TP
.B save export
Print the stored save record as JSON.
.TP
.BI \"save import \" FILE
Encipher a JSON record (\\fB\\-\\fR for standard input) and store it; \\fB\\-\\-restamp\\fR binds it to
this device. The record it replaces is kept under pelvorin.before-import.
.TP
.B save backups
List the backups of the stored record, newest first, with their time and balances.
.TP
.BI \"save restore \" N
Put backup \\fIN\\fR (as numbered by \\fBsave backups\\fR) back as the stored record.
.SH EXIT STATUS
.TP
.B 0
Done.
.TP
.B 1
The game or a save command could not start: no display for the window (use \\fB\\-\\-headless\\fR, or run
under xvfb-run), another game holds the data directory, the store cannot be opened, or a save command
failed.
.TP
.B 2
A bad option or value.
.TP
.B 3
A script command failed.
.TP
.B 4
The run ended with its last save failed; the record is written as JSON beside the store.
.SH ENVIRONMENT
.TP
.B XDG_DATA_HOME
The data directory is \\fI$XDG_DATA_HOME/starboat\\fR when this is an absolute path (a relative one is
ignored).
.TP
.B HOME
Otherwise the data directory is \\fI~/.local/share/starboat\\fR.
.TP
.BR LANGUAGE \", \" LC_ALL \", \" LC_MESSAGES \", \" LANG
The language of a new player: Chinese when the first of these that names Chinese or English (LANGUAGE is a
colon-separated list read first) names Chinese, otherwise English. \\fB\\-\\-lang\\fR wins; the language
chosen in the settings is kept.
.TP
.B STARBOAT_ASSETS
The folder of the world data and text tables (as \\fB\\-\\-assets\\fR).
.TP
.BR DISPLAY \", \" WAYLAND_DISPLAY
The display the window opens on.
.TP
.B SDL_VIDEODRIVER
Set to \\fIoffscreen\\fR to run the window without a display (its pictures can still be saved).
.SH FILES
.TP
.I ~/.local/share/starboat/prefs.sqlite3
The store: the save record, the settings and the window placement.
.TP
.I ~/.local/share/starboat/backups/
Hourly and daily copies of the save record.
.TP
.I ~/.local/share/starboat/starboat.log
The log.
.TP
.I ~/.local/share/starboat/starboat.lock
Held by the running game: one game per data directory.
.TP
.I ~/.local/share/starboat/screenshot-*.png
Screenshots taken with F12, named by date and time.
")
