; The console of the DOS screen for a shortcut: a window and a buffer of 80 x 25, the
; CGA's 16 colours (so that brown is brown) and Consolas, a font with the box-drawing
; characters. The console window that Windows opens for the shortcut takes them from
; its console data block, which goes before the shortcut's closing terminal block of
; four zero bytes. A shortcut that does not end so is left as it is: MODS sizes its
; window to 80 x 25 itself.
;
;   Push "path of the shortcut"
;   Call GiveShortcutTheDosConsole

!macro ConsoleDword handle low high
  FileWriteWord ${handle} ${low}
  FileWriteWord ${handle} ${high}
!macroend

; A colour of the table, its red, green and blue in two hex digits each, as Windows
; keeps it: 0x00BBGGRR.
!macro ConsoleColour handle red green blue
  FileWriteWord ${handle} 0x${green}${red}
  FileWriteWord ${handle} 0x00${blue}
!macroend

Function GiveShortcutTheDosConsole
  Exch $0
  Push $1
  Push $2
  Push $3
  ClearErrors
  FileOpen $1 $0 a
  ${IfNot} ${Errors}
    FileSeek $1 -4 END
    FileReadWord $1 $2
    FileReadWord $1 $3
    ${If} $2 == 0
    ${AndIf} $3 == 0
      FileSeek $1 -4 END
      !insertmacro ConsoleDword $1 0x00CC 0x0000    ; the block's size, 204 bytes
      !insertmacro ConsoleDword $1 0x0002 0xA000    ; the console data block
      FileWriteWord $1 0x0007                       ; light grey on black
      FileWriteWord $1 0x00F5                       ; pop-ups: magenta on white
      FileWriteWord $1 80                           ; the buffer: 80 x 25
      FileWriteWord $1 25
      FileWriteWord $1 80                           ; the window: 80 x 25
      FileWriteWord $1 25
      FileWriteWord $1 0                            ; the window's place, Windows' choice
      FileWriteWord $1 0
      !insertmacro ConsoleDword $1 0 0
      !insertmacro ConsoleDword $1 0 0
      !insertmacro ConsoleDword $1 0x0000 0x0010    ; the font 16 pixels high
      !insertmacro ConsoleDword $1 0x0036 0x0000    ; a fixed-pitch TrueType font
      !insertmacro ConsoleDword $1 400 0            ; of normal weight
      FileWriteUTF16LE $1 "Consolas"
      ${For} $2 1 24
        FileWriteWord $1 0
      ${Next}
      !insertmacro ConsoleDword $1 25 0             ; the cursor a quarter of a cell
      !insertmacro ConsoleDword $1 0 0              ; not full screen
      !insertmacro ConsoleDword $1 0 0              ; no quick edit: the mouse selects nothing
      !insertmacro ConsoleDword $1 1 0              ; insert mode
      !insertmacro ConsoleDword $1 1 0              ; the window placed by Windows
      !insertmacro ConsoleDword $1 50 0             ; the command history
      !insertmacro ConsoleDword $1 4 0
      !insertmacro ConsoleDword $1 0 0
      !insertmacro ConsoleColour $1 00 00 00    ; black
      !insertmacro ConsoleColour $1 00 00 AA    ; blue
      !insertmacro ConsoleColour $1 00 AA 00    ; green
      !insertmacro ConsoleColour $1 00 AA AA    ; cyan
      !insertmacro ConsoleColour $1 AA 00 00    ; red
      !insertmacro ConsoleColour $1 AA 00 AA    ; magenta
      !insertmacro ConsoleColour $1 AA 55 00    ; brown
      !insertmacro ConsoleColour $1 AA AA AA    ; light grey
      !insertmacro ConsoleColour $1 55 55 55    ; dark grey
      !insertmacro ConsoleColour $1 55 55 FF    ; light blue
      !insertmacro ConsoleColour $1 55 FF 55    ; light green
      !insertmacro ConsoleColour $1 55 FF FF    ; light cyan
      !insertmacro ConsoleColour $1 FF 55 55    ; light red
      !insertmacro ConsoleColour $1 FF 55 FF    ; light magenta
      !insertmacro ConsoleColour $1 FF FF 55    ; yellow
      !insertmacro ConsoleColour $1 FF FF FF    ; white
      !insertmacro ConsoleDword $1 0 0              ; the terminal block again
    ${EndIf}
    FileClose $1
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
