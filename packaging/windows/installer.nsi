; The Windows installer of the plug-in: puts the VST 3 bundle where every host looks
; (%CommonProgramFiles%\VST3) and registers an uninstaller under Add/Remove Programs.
; A 64-bit installer: 32-bit Windows refuses to start it, as the plug-in needs x64 anyway.
; Made by scripts/windows-package.sh, which defines BUNDLE_DIR, VERSION, VENDOR, SIZE_KB, OUT_FILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define PRODUCT "BrindlewaveVThree"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$COMMONFILES64\VST3"
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${VENDOR}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} VST 3 plug-in installer"
VIAddVersionKey "LegalCopyright" "${VENDOR}"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "VST 3 plug-in"
  ; A bundle of an earlier version goes first, so no file of it stays behind.
  RMDir /r "$INSTDIR\${PRODUCT}.vst3"
  SetOutPath "$INSTDIR\${PRODUCT}.vst3"
  File /r "${BUNDLE_DIR}\*.*"
  ; The uninstaller lives beside the bundle's folder, not in it: hosts scan the VST3 folder's bundles.
  SetOutPath "$PROGRAMFILES64\${PRODUCT}"
  WriteUninstaller "$PROGRAMFILES64\${PRODUCT}\Uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} (VST 3)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR\${PRODUCT}.vst3"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$PROGRAMFILES64\${PRODUCT}\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$PROGRAMFILES64\${PRODUCT}\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The bundle's folder is recorded so the uninstaller removes the one that was installed.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "BundleFolder" "$INSTDIR\${PRODUCT}.vst3"
SectionEnd

Section "Uninstall"
  ; Only a folder named as the bundle is removed, whatever the registry says.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "BundleFolder"
  StrCpy $1 $0 "" -23
  StrCmp $1 "\${PRODUCT}.vst3" +2 0
    StrCpy $0 "$COMMONFILES64\VST3\${PRODUCT}.vst3"
  RMDir /r "$0"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
