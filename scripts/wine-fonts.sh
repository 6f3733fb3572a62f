#!/usr/bin/env bash
# Puts Wine's Tahoma (Debian fonts-wine) into the Wine prefix WINEPREFIX as Windows has it: in
# C:\windows\Fonts and listed in the registry, where DirectWrite looks. Debian's Wine loads its own
# fonts for GDI only, so without this the editor's text would fall back to another face.
set -euo pipefail
fonts="$WINEPREFIX/drive_c/windows/Fonts"
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
mkdir -p "$fonts"
for entry in "Tahoma (TrueType)=tahoma.ttf" "Tahoma Bold (TrueType)=tahomabd.ttf"; do
  file="${entry#*=}"
  [ -f "/usr/share/wine/fonts/$file" ] || { echo "no /usr/share/wine/fonts/$file (package fonts-wine)" >&2; exit 1; }
  cp "/usr/share/wine/fonts/$file" "$fonts/$file"
  DISPLAY="" wine reg add "$key" /v "${entry%%=*}" /t REG_SZ /d "$file" /f >/dev/null 2>&1
done
wineserver -w
