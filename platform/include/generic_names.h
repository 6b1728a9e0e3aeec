// The generic names of the narrow (A) calls and structures that their own headers do not
// give one: a program written without UNICODE uses these names, as with the SDK.
#pragma once

#ifndef UNICODE

// These are textual macros, so they rename every later identifier of that spelling, not just API
// calls. A class method called GetObject becomes GetObjectA; its declaration and its uses agree
// only if both are compiled with this header already included.
#define CallMsgFilter CallMsgFilterA
#define CreateDC CreateDCA
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
#define CreateIC CreateICA
#define DrawText DrawTextA
#define DrawTextEx DrawTextExA
#define EnumDisplaySettings EnumDisplaySettingsA
#define EnumFontFamilies EnumFontFamiliesA
#define EnumFontFamiliesEx EnumFontFamiliesExA
#define ExtTextOut ExtTextOutA
#define FindWindow FindWindowA
#define FindWindowEx FindWindowExA
#define FreeEnvironmentStrings FreeEnvironmentStringsA
#define GetCharABCWidths GetCharABCWidthsA
#define GetCharWidth GetCharWidthA
#define GetCharWidth32 GetCharWidth32A
#define GetClassInfo GetClassInfoA
#define GetClassInfoEx GetClassInfoExA
#define GetClassLong GetClassLongA
// The preprocessor matches whole tokens, so GetClassLong does not affect this name and each Ptr
// form needs its own line.
#define GetClassLongPtr GetClassLongPtrA
#define GetClassName GetClassNameA
#define GetEnvironmentStrings GetEnvironmentStringsA
#define GetEnvironmentVariable GetEnvironmentVariableA
#define GetObject GetObjectA
#define GetProp GetPropA
#define GetTextExtentExPoint GetTextExtentExPointA
#define GetTextExtentPoint GetTextExtentPointA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextFace GetTextFaceA
#define GetTextMetrics GetTextMetricsA
#define GetWindowLong GetWindowLongA
#define GetWindowLongPtr GetWindowLongPtrA
#define GetWindowTextLength GetWindowTextLengthA
#define MapVirtualKey MapVirtualKeyA
#define PostThreadMessage PostThreadMessageA
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define RegisterWindowMessage RegisterWindowMessageA
#define RemoveProp RemovePropA
#define SendMessageTimeout SendMessageTimeoutA
#define SendNotifyMessage SendNotifyMessageA
#define SetClassLong SetClassLongA
#define SetClassLongPtr SetClassLongPtrA
#define SetEnvironmentVariable SetEnvironmentVariableA
#define SetProp SetPropA
// The plain form stores a 32-bit LONG; pointers kept in a window need the Ptr form below, which is
// wide enough on 64-bit platforms.
#define SetWindowLong SetWindowLongA
#define SetWindowLongPtr SetWindowLongPtrA
#define SetWindowsHookEx SetWindowsHookExA
#define TextOut TextOutA
#define UnregisterClass UnregisterClassA
#define VkKeyScan VkKeyScanA

// Structures get typedefs instead of macros, so unlike the names above they need the A types to be
// declared already. This header therefore has to come after the ones that define them.
typedef DEVMODEA DEVMODE, *PDEVMODE, *LPDEVMODE;
typedef ENUMLOGFONTA ENUMLOGFONT, *LPENUMLOGFONT;
typedef ENUMLOGFONTEXA ENUMLOGFONTEX, *LPENUMLOGFONTEX;
typedef NEWTEXTMETRICA NEWTEXTMETRIC, *PNEWTEXTMETRIC, *LPNEWTEXTMETRIC;
typedef NEWTEXTMETRICEXA NEWTEXTMETRICEX;

#endif
