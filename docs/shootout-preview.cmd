@echo off
rem Shows what shootout would do with the league in this folder, and
rem changes nothing: every tied game and its result, and the seed that
rem settles them the same way.
cd /d "%~dp0"
shootout.exe --dry-run
echo.
pause
