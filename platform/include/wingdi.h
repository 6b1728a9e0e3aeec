// gdi32: device contexts, drawing objects, drawing, text, regions.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// Colours and palettes.
#define CLR_INVALID 0xFFFFFFFF
// The WORD cast keeps the low 16 bits, so an index cannot spill into the 0x01 tag byte: 5 gives
// 0x01000005, and 0x10005 gives the same value.
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))

// Blue comes first here, while a COLORREF holds red in its low byte, so copying a COLORREF over an
// RGBQUAD swaps red and blue.
typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

// Three bytes with no padding, the layout of a 24-bit pixel. Rows of a DIB are still rounded up to
// four bytes: 5 pixels take 15 bytes and the row takes 16.
typedef struct tagRGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
} RGBTRIPLE, *PRGBTRIPLE, *LPRGBTRIPLE;

// Red first, the reverse of RGBQUAD. Convert field by field between a palette and a DIB colour
// table; a cast would swap red and blue.
typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

// Bitmaps.
typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  // After GetObjectA this points at the pixels for a DIB section and is NULL for other bitmaps.
  LPVOID bmBits;
} BITMAP, *PBITMAP, *NPBITMAP, *LPBITMAP;

#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  // Counted from the start of this header, not from the end of the headers. A 24-bit file with a
  // 40-byte info header and no colour table has 14 + 40 = 54.
  DWORD bfOffBits;
} BITMAPFILEHEADER, *LPBITMAPFILEHEADER, *PBITMAPFILEHEADER;
#pragma pack(pop)

// The older 12-byte header. Readers tell it from BITMAPINFOHEADER by the leading size field, 12
// against 40, and its colour table holds RGBTRIPLE entries instead of RGBQUAD.
typedef struct tagBITMAPCOREHEADER {
  DWORD bcSize;
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
} BITMAPCOREHEADER, *LPBITMAPCOREHEADER, *PBITMAPCOREHEADER;

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: rows bottom-up; negative: rows top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  // May be 0 for BI_RGB, where the size follows from the stride, ((width * bits + 31) / 32) * 4.
  // For 10 pixels at 24 bits that is 271 / 32 = 8, times 4 = 32 bytes a row.
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // Zero means the full table for the bit depth, so 256 entries at 8 bits. Code that sizes the
  // colour table must handle that case before multiplying.
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER, *PBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Declared with one entry but used as a variable-length tail. An 8-bit image with a full table
  // needs 40 + 256 * 4 = 1064 bytes, so sizeof(BITMAPINFO) is too small to allocate for it.
  RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO, *PBITMAPINFO;

// Filled by GetObjectA for a bitmap made with CreateDIBSection. BITMAP comes first, so a caller
// that passes sizeof(BITMAP) gets a valid prefix of the same data.
typedef struct tagDIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION, *LPDIBSECTION, *PDIBSECTION;

#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
// The header is followed by three DWORD masks for red, green and blue in place of ordinary
// colours. A 5-6-5 layout uses 0xF800, 0x07E0 and 0x001F.
#define BI_BITFIELDS 3L
#define BI_JPEG 4L
#define BI_PNG 5L

#define DIB_RGB_COLORS 0
// The colour table then holds 16-bit indices into the palette selected in the DC, not RGBQUAD
// values, so its entries are two bytes wide.
#define DIB_PAL_COLORS 1
// Passed to CreateDIBitmap as flInit. Without it the bitmap is created with its pixels
// uninitialised and pjBits is not used.
#define CBM_INIT 0x04L

// Brushes and pens.
typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // Its meaning follows lbStyle: an HS_ value for BS_HATCHED, a bitmap handle for BS_PATTERN,
  // ignored for BS_SOLID. It is pointer-sized so that a handle or pointer fits.
  ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *NPLOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGPEN {
  UINT lopnStyle;
  // A POINT, but the pen width is in x; y is not used.
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *NPLOGPEN, *LPLOGPEN;

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7
#define BS_DIBPATTERN8X8 8

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// A pen style packs separate fields into one value, and the masks take them apart. PS_GEOMETRIC |
// PS_ENDCAP_FLAT | PS_DASH is 0x00010201: type 0x00010000, end cap 0x200, style 1. The fields
// whose value is zero, such as PS_COSMETIC, must be compared after masking, not tested as bits.
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// Fonts.
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

typedef struct tagLOGFONTA {
  // The sign selects the measure: positive asks for a cell height, negative for a character height
  // without internal leading, and 0 for a default size. For 12 points at 96 dots per inch, pass
  // -(12 * 96 / 72) = -16.
  LONG lfHeight;
  LONG lfWidth;
  // In tenths of a degree, counterclockwise from the x axis, so 900 is text running upwards.
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  // A pitch value in the low two bits combined with an FF_ family in the high four: FIXED_PITCH |
  // FF_MODERN is 0x31.
  BYTE lfPitchAndFamily;
  // The limit includes the terminating null, which leaves 31 bytes for the name.
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *NPLOGFONTA, *LPLOGFONTA;
typedef LOGFONTA LOGFONT, *PLOGFONT, *NPLOGFONT, *LPLOGFONT;

typedef struct tagTEXTMETRICA {
  // The sum of tmAscent and tmDescent. It includes internal leading, so the character height is
  // tmHeight - tmInternalLeading.
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  // Space to add between rows, outside tmHeight. Line spacing is therefore tmHeight +
  // tmExternalLeading.
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *NPTEXTMETRICA, *LPTEXTMETRICA;
typedef TEXTMETRICA TEXTMETRIC, *PTEXTMETRIC, *NPTEXTMETRIC, *LPTEXTMETRIC;

// Repeats the fields of TEXTMETRICA in the same order and then adds the ntm ones, so a pointer to
// it can be read as a TEXTMETRICA. Keep the two lists in step, or font callbacks will misread the
// metrics.
typedef struct tagNEWTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
} NEWTEXTMETRICA, *PNEWTEXTMETRICA, *LPNEWTEXTMETRICA;

typedef struct tagFONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
} FONTSIGNATURE, *PFONTSIGNATURE, *LPFONTSIGNATURE;

typedef struct tagNEWTEXTMETRICEXA {
  NEWTEXTMETRICA ntmTm;
  FONTSIGNATURE ntmFontSig;
} NEWTEXTMETRICEXA;

// The LOGFONTA must stay first: a font callback is handed a LOGFONTA pointer and casts it to this
// type to reach the full name and style.
typedef struct tagENUMLOGFONTA {
  LOGFONTA elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
} ENUMLOGFONTA, *LPENUMLOGFONTA;

typedef struct tagENUMLOGFONTEXA {
  LOGFONTA elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
  BYTE elfScript[LF_FACESIZE];
} ENUMLOGFONTEXA, *LPENUMLOGFONTEXA;

// Called once for each font found, with the font type bits (RASTER_FONTTYPE and so on) as the
// third argument. Returning nonzero continues the enumeration and 0 stops it; the enumerating
// function returns the last value the callback gave.
typedef int(CALLBACK *FONTENUMPROCA)(const LOGFONTA *, const TEXTMETRICA *, DWORD, LPARAM);

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

#define NTM_REGULAR 0x00000040L
#define NTM_BOLD 0x00000020L
#define NTM_ITALIC 0x00000001L

// The advance width of a glyph is abcA + abcB + abcC. The outer two are signed because a glyph may
// overhang its neighbours: -1, 8 and 1 advance by 8 although the ink is 8 wide and starts one unit
// early.
typedef struct _ABC {
  int abcA;
  UINT abcB;
  int abcC;
} ABC, *PABC, *NPABC, *LPABC;

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD 800
#define FW_HEAVY 900
#define FW_BLACK 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGEUL_CHARSET 129
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255
#define JOHAB_CHARSET 130
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238
#define RUSSIAN_CHARSET 204
#define MAC_CHARSET 77
#define BALTIC_CHARSET 186

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define OUT_SCREEN_OUTLINE_PRECIS 9
#define OUT_PS_ONLY_PRECIS 10

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
// The low four bits hold one of the precision values; the CLIP_ flags from 1 << 4 upwards are
// combined with it by OR.
#define CLIP_MASK 0xf
#define CLIP_LH_ANGLES (1 << 4)
#define CLIP_TT_ALWAYS (2 << 4)
#define CLIP_DFA_DISABLE (4 << 4)
#define CLIP_EMBEDDED (8 << 4)

#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define CLEARTYPE_NATURAL_QUALITY 6

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define MONO_FONT 8

#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)
#define FF_SCRIPT (4 << 4)
#define FF_DECORATIVE (5 << 4)

// tmPitchAndFamily bits (note: TMPF_FIXED_PITCH set means a *variable* pitch font).
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_DEVICE 0x08
#define TMPF_TRUETYPE 0x04

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
// A stock brush whose colour belongs to the DC: select it, then change the colour with
// SetDCBrushColor without creating or deleting a brush. DC_PEN works the same way with
// SetDCPenColor.
#define DC_BRUSH 18
#define DC_PEN 19

// Object types (GetObjectType, GetCurrentObject).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

// All bits set, and so distinct from NULL. SelectObject reports failure with it when given a
// region, and with NULL for other objects; a test for NULL alone misses the region case.
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

// Raster operations.
#define SRCCOPY (DWORD)0x00CC0020
// Bits 16 to 23 of these codes are a truth table, found by applying the operation to pattern 0xF0,
// source 0xCC and destination 0xAA. SRCPAINT is 0xCC | 0xAA = 0xEE, and PATINVERT is 0xF0 ^ 0xAA =
// 0x5A. An operation that does not involve the source, such as PATCOPY, can be given to PatBlt.
#define SRCPAINT (DWORD)0x00EE0086
#define SRCAND (DWORD)0x008800C6
#define SRCINVERT (DWORD)0x00660046
#define SRCERASE (DWORD)0x00440328
#define NOTSRCCOPY (DWORD)0x00330008
#define NOTSRCERASE (DWORD)0x001100A6
#define MERGECOPY (DWORD)0x00C000CA
#define MERGEPAINT (DWORD)0x00BB0226
#define PATCOPY (DWORD)0x00F00021
#define PATPAINT (DWORD)0x00FB0A09
#define PATINVERT (DWORD)0x005A0049
#define DSTINVERT (DWORD)0x00550009
#define BLACKNESS (DWORD)0x00000042
#define WHITENESS (DWORD)0x00FF0062
#define NOMIRRORBITMAP (DWORD)0x80000000
// A flag to OR into an operation, not an operation itself: SRCCOPY | CAPTUREBLT is 0x40CC0020.
// Code that compares operations must strip this bit and NOMIRRORBITMAP first.
#define CAPTUREBLT (DWORD)0x40000000

// Binary raster operations (SetROP2).
#define R2_BLACK 1
// Each R2_ value less one is a four-bit truth table for pen 1100 and destination 1010. R2_MASKPEN
// is 9, so 8 = 1000, the AND of the two; R2_XORPEN is 7, so 6 = 0110.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Regions.
#define ERROR 0
// A success result meaning the region is empty. Failure is ERROR, which is 0, so the two must not
// be treated alike.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The first source minus the second, so unlike AND, OR and XOR the order of the operands matters.
#define RGN_DIFF 4
#define RGN_COPY 5
#define RGN_MIN RGN_AND
#define RGN_MAX RGN_COPY

// ALTERNATE fills between odd and even crossings, WINDING wherever the winding number is not zero.
// A five-pointed star drawn in one stroke has a hollow centre with the first and a filled one with
// the second.
#define ALTERNATE 1
#define WINDING 2

// Arc directions.
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2

// Background modes, text alignment, ExtTextOut options.
#define TRANSPARENT 1
#define OPAQUE 2

#define TA_NOUPDATECP 0
// Text is placed at the DC's current position, which then moves past it, and the x and y given to
// the text call are ignored.
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the TA_RIGHT bit (6 = 4 + 2), as TA_BASELINE (24) contains TA_BOTTOM (8). Mask with the
// larger value and compare: (align & TA_CENTER) == TA_RIGHT. A plain bit test would take centred
// text for right-aligned.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)
#define GDI_ERROR (0xFFFFFFFFL)

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_IGNORELANGUAGE 0x1000
// The spacing array then holds pairs, a horizontal and a vertical step per character, and so must
// be twice as long.
#define ETO_PDY 0x2000

// Stretching and mapping.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
// Averages source pixels instead of dropping them. After setting this mode, call SetBrushOrgEx, or
// brush patterns may be misaligned.
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

#define MM_TEXT 1
// From here to MM_TWIPS a logical unit is a fixed physical length and y grows upwards, so points
// below the origin have negative y. MM_TEXT maps one unit to one pixel with y growing downwards.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
// Scales both axes equally by shrinking one viewport extent to fit. Set the window extent before
// the viewport extent, as the adjustment depends on it.
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// GetDeviceCaps indices.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
// Bits per pixel within one plane. Colour depth is this multiplied by PLANES.
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
// Pixels per logical inch, the figure to use when turning a point size into lfHeight. HORZSIZE, by
// contrast, is in millimetres.
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define VREFRESH 116
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118
#define BLTALIGNMENT 119

#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2

// The RC_ values are bits to test in the result of GetDeviceCaps(hdc, RASTERCAPS).
#define RC_BITBLT 1
#define RC_BANDING 2
#define RC_SCALING 4
#define RC_BITMAP64 8
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

// Device contexts.
HDC WINAPI CreateCompatibleDC(HDC hdc);
// For DCs from the Create functions; a DC from GetDC goes back through ReleaseDC. Select the
// original objects back first, so that the ones made by the caller can be deleted.
BOOL WINAPI DeleteDC(HDC hdc);
int WINAPI SaveDC(HDC hdc);
// A positive nSavedDC is a level returned by SaveDC, a negative one counts back from the latest.
// Levels above the restored one are dropped: after three saves, restoring level 1 discards 2 and 3
// as well. Use -1 to undo the latest save.
BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);
int WINAPI GetDeviceCaps(HDC hdc, int index);
// Call this before touching the pixels of a DIB section directly, since drawing calls may still be
// queued.
BOOL WINAPI GdiFlush(void);
// A DC on the display ("DISPLAY"): drawn on like the screen's own, ended with DeleteDC. An
// information context answers GetDeviceCaps and text metrics only.
HDC WINAPI CreateDCA(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR pszPort, const void *pdm);
HDC WINAPI CreateICA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const void *pdm);

// Display modes.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFLAGS 0x00200000L
#define DM_DISPLAYFREQUENCY 0x00400000L
#define DM_POSITION 0x00000020L
// Passed in place of a mode number when display settings are enumerated, to ask for the mode in
// use; ENUM_REGISTRY_SETTINGS asks for the stored one.
#define ENUM_CURRENT_SETTINGS ((DWORD)-1)
#define ENUM_REGISTRY_SETTINGS ((DWORD)-2)

typedef struct _devicemodeA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  // The caller sets this to sizeof(DEVMODEA) before passing the struct. dmDriverExtra counts
  // private driver bytes that follow the struct and are not part of this size.
  WORD dmSize;
  WORD dmDriverExtra;
  // DM_ bits naming the members that hold values. To change the resolution, set DM_PELSWIDTH |
  // DM_PELSHEIGHT, or the new sizes are ignored.
  DWORD dmFields;
  // Both views take 16 bytes, eight shorts or a POINTL and two DWORDs, so the members after the
  // union keep their offsets.
  union {
    struct {  // printers
      short dmOrientation;
      short dmPaperSize;
      short dmPaperLength;
      short dmPaperWidth;
      short dmScale;
      short dmCopies;
      short dmDefaultSource;
      short dmPrintQuality;
    };
    struct {  // displays
      POINTL dmPosition;
      DWORD dmDisplayOrientation;
      DWORD dmDisplayFixedOutput;
    };
  };
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  union {
    DWORD dmDisplayFlags;
    DWORD dmNup;
  };
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
} DEVMODEA, *PDEVMODEA, *LPDEVMODEA;

// Objects.
HGDIOBJ WINAPI GetStockObject(int i);
// Returns the object it replaces, which the caller keeps and selects back before deleting its own.
// A bitmap goes into memory DCs, and into one at a time. For a region the result is a complexity
// code such as SIMPLEREGION, not a handle.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
// The object must not be selected in a DC at the time. Deleting a pattern brush leaves its bitmap
// alive, to be deleted separately.
BOOL WINAPI DeleteObject(HGDIOBJ ho);
// Returns the number of bytes stored, or the size needed when pv is NULL. The kind of object
// decides the struct: BITMAP or DIBSECTION, LOGBRUSH, LOGPEN, LOGFONTA.
int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv);
DWORD WINAPI GetObjectType(HGDIOBJ h);
HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH *plbrush);
HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm);
HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color);
HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
HPEN WINAPI CreatePenIndirect(const LOGPEN *plpen);
HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                         DWORD iPitchAndFamily, LPCSTR pszFaceName);
HFONT WINAPI CreateFontIndirectA(const LOGFONTA *lplf);
COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetDCBrushColor(HDC hdc);
COLORREF WINAPI GetDCPenColor(HDC hdc);
BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt);

// Bitmaps.
HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void *lpBits);
HBITMAP WINAPI CreateBitmapIndirect(const BITMAP *pbm);
// Matches the bitmap currently selected in hdc. A fresh memory DC holds a 1 by 1 monochrome one,
// so passing it yields a monochrome bitmap; pass the window or screen DC for colour.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// Stores the address of the pixels in ppvBits. With a NULL hSection the system allocates that
// memory and DeleteObject releases it, so the pointer must not outlive the bitmap.
HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO *pbmi, UINT usage, void **ppvBits,
                                HANDLE hSection, DWORD offset);
HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER *pbmih, DWORD flInit, const void *pjBits,
                              const BITMAPINFO *pbmi, UINT iUsage);
// With a NULL lpvBits and biBitCount 0 it fills in the header alone, which allows a first call to
// learn the format and a second to fetch rows. The bitmap must not be selected in a DC during the
// call.
int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
                     UINT usage);
int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void *lpBits,
                     const BITMAPINFO *lpbmi, UINT ColorUse);
int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc,
                             UINT StartScan, UINT cLines, const void *lpvBits, const BITMAPINFO *lpbmi,
                             UINT ColorUse);
int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                         int SrcWidth, int SrcHeight, const void *lpBits, const BITMAPINFO *lpbmi,
                         UINT iUsage, DWORD rop);
LONG WINAPI GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits);
LONG WINAPI SetBitmapBits(HBITMAP hbm, DWORD cb, const void *pvBits);
BOOL WINAPI GetBitmapDimensionEx(HBITMAP hbit, LPSIZE lpsize);
// Works on the DIB section selected in hdc, so select the bitmap first; it has a table at 8 bits
// per pixel or fewer.
UINT WINAPI GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD *prgbq);
UINT WINAPI SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD *prgbq);

// Drawing.
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
// Draws from the current position up to but not including the end point, then moves there. From
// (0,0) to (10,0) it paints x 0 to 9, so a closed outline drawn in segments has no doubled
// corners.
BOOL WINAPI LineTo(HDC hdc, int x, int y);
BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt);
BOOL WINAPI Polyline(HDC hdc, const POINT *apt, int cpt);
BOOL WINAPI PolylineTo(HDC hdc, const POINT *apt, DWORD cpt);
// Outlines with the current pen and fills with the current brush. The right and bottom edges are
// excluded: 0, 0, 10, 10 covers pixels 0 to 9.
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL WINAPI Polygon(HDC hdc, const POINT *apt, int cpt);
// The points of the polygons lie one after another in apt, and asz gives the count for each. The
// counts must add up to the points supplied, and each must be at least 2.
BOOL WINAPI PolyPolygon(HDC hdc, const POINT *apt, const INT *asz, int csz);
// Needs a start point plus three per curve, so two curves take 7 points. PolyBezierTo starts at
// the current position and takes 6.
BOOL WINAPI PolyBezier(HDC hdc, const POINT *apt, DWORD cpt);
BOOL WINAPI PolyBezierTo(HDC hdc, const POINT *apt, DWORD cpt);
// The last two points need not lie on the curve: they give directions from the centre of the
// bounding box, and the arc runs between the places where those rays cross the ellipse.
BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
BOOL WINAPI ArcTo(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
BOOL WINAPI Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
int WINAPI SetPolyFillMode(HDC hdc, int mode);
int WINAPI GetPolyFillMode(HDC hdc);
int WINAPI SetArcDirection(HDC hdc, int dir);
int WINAPI GetArcDirection(HDC hdc);
BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
// Extents of opposite sign in source and destination mirror the image on that axis. How pixels are
// merged when shrinking follows SetStretchBltMode on the destination DC.
BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                       int ySrc, int wSrc, int hSrc, DWORD rop);
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color);
// Returns CLR_INVALID for a point outside the clipping region, so check for it before taking the
// result apart as a colour.
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
BOOL WINAPI FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h);
BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn);
BOOL WINAPI InvertRgn(HDC hdc, HRGN hrgn);
int WINAPI SetROP2(HDC hdc, int rop2);
int WINAPI GetROP2(HDC hdc);
int WINAPI SetStretchBltMode(HDC hdc, int mode);
int WINAPI GetStretchBltMode(HDC hdc);

// Attributes and coordinates.
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC hdc);
int WINAPI SetBkMode(HDC hdc, int mode);
int WINAPI GetBkMode(HDC hdc);
UINT WINAPI SetTextAlign(HDC hdc, UINT align);
UINT WINAPI GetTextAlign(HDC hdc);
int WINAPI SetMapMode(HDC hdc, int iMode);
int WINAPI GetMapMode(HDC hdc);
// Given in device units, while SetWindowOrgEx takes logical ones. A device x is (x - window
// origin) * viewport extent / window extent + viewport origin: with origins 10 and 100 and equal
// extents, logical 15 lands on 105.
BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint);
BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppoint);
BOOL WINAPI OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c);
BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE lpsize);
BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE lpsize);
// Multiplies before dividing: an x extent of 100 with xn 3 and xd 2 becomes 150. A divisor must
// not be 0.
BOOL WINAPI ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz);
BOOL WINAPI ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz);
BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c);

// Text.
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT *lprect, LPCSTR lpString,
                        UINT c, const INT *lpDx);
BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR lpString, int c, LPSIZE lpsz);
// lpnDx receives running totals, not single widths: advances of 7, 5 and 6 give 7, 12, 18. With
// nMaxExtent 13, lpnFit becomes 2. lpSize covers the whole string regardless of the limit.
BOOL WINAPI GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                                  LPINT lpnDx, LPSIZE lpSize);
BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
// Both ends are included, so the buffer needs iLast - iFirst + 1 entries, 26 for A to Z.
BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
BOOL WINAPI GetCharWidthA(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC);
int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName);
int WINAPI EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam, DWORD dwFlags);
int WINAPI EnumFontFamiliesA(HDC hdc, LPCSTR lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam);
int WINAPI SetTextCharacterExtra(HDC hdc, int extra);
int WINAPI GetTextCharacterExtra(HDC hdc);

// Regions and clipping.
HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN WINAPI CreateRectRgnIndirect(const RECT *lprect);
// hrgnDst must already be a valid region, as its contents are replaced and no handle is created.
// It may also be one of the sources.
int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
int WINAPI OffsetRgn(HRGN hrgn, int x, int y);
int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);
BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y);
BOOL WINAPI RectInRegion(HRGN hrgn, const RECT *lprect);
BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2);
// Works on a copy, so the caller still owns hrgn and may delete it afterwards. NULL removes the
// clip. The region is in device units, unlike the rectangle of IntersectClipRect.
int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode);
// Returns 1 when a clip was copied into hrgn, 0 when the DC has none and -1 on error. Treat 0 as
// "restore with a NULL region", as hrgn is then left unchanged.
int WINAPI GetClipRgn(HDC hdc, HRGN hrgn);
// Can shrink the clip but not widen it. Bracket it with SaveDC and RestoreDC to get the earlier
// clip back.
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int WINAPI OffsetClipRgn(HDC hdc, int x, int y);
int WINAPI GetClipBox(HDC hdc, LPRECT lprect);
BOOL WINAPI PtVisible(HDC hdc, int x, int y);
BOOL WINAPI RectVisible(HDC hdc, const RECT *lprect);

#ifdef __cplusplus
}
#endif
