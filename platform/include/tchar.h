// Generic text: without _UNICODE (the only way here) TCHAR is char and the _t names are the
// narrow C library's.
#pragma once
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef _TCHAR_DEFINED
#define _TCHAR_DEFINED
// Maps the generic-text names onto char and the narrow C library, so source written with TCHAR and
// _t names builds as byte-string code. The mapping is done by the preprocessor and adds no checks
// of its own. Sizes and lengths count bytes, which in a multibyte encoding are not the same as
// characters.
typedef char TCHAR;
#endif
typedef char _TCHAR;
typedef signed char _TSCHAR;
typedef unsigned char _TUCHAR;
typedef char _TXCHAR;
typedef int _TINT;

// Leaves the literal as it is, without an L prefix, so it matches char strings.
#define _T(text) text
#define _TEXT(text) text
#define __T(text) text
#define _TEOF EOF

#define _tWinMain WinMain
#define _tmain main
#define _tenviron environ

#define _tcslen strlen
#define _tcscpy strcpy
// As with strncpy, no NUL is written when the source fills the whole count.
#define _tcsncpy strncpy
#define _tcscat strcat
#define _tcsncat strncat
#define _tcscmp strcmp
#define _tcsncmp strncmp
#define _tcsicmp strcasecmp
#define _tcsnicmp strncasecmp
#define _tcschr strchr
#define _tcsrchr strrchr
#define _tcsstr strstr
#define _tcsdup strdup
#define _tcstok strtok
#define _tcsspn strspn
#define _tcscspn strcspn
#define _tcspbrk strpbrk
#define _tcstol strtol
#define _tcstoul strtoul
#define _tcstod strtod
#define _ttoi atoi
#define _ttol atol
#define _tstoi atoi
#define _tstof atof
#define _stprintf sprintf
#define _sntprintf snprintf
#define _vstprintf vsprintf
#define _vsntprintf vsnprintf
#define _tprintf printf
#define _ftprintf fprintf
#define _vtprintf vprintf
#define _stscanf sscanf
#define _tfopen fopen
#define _fgetts fgets
#define _fputts fputs
#define _puttc putc
#define _gettc getc
#define _totupper toupper
#define _totlower tolower
// The character tests take an unsigned char value or EOF. Cast a TCHAR through _TUCHAR first, as a
// negative char is undefined behaviour.
#define _istalpha isalpha
#define _istdigit isdigit
#define _istalnum isalnum
#define _istspace isspace
#define _istupper isupper
#define _istlower islower
#define _istprint isprint
#define _istpunct ispunct
#define _istxdigit isxdigit
#define _tgetenv getenv
#define _tsystem system
