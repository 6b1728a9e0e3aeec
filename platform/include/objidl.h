// COM object interfaces: the task allocator and, with the shell, data objects.
#pragma once
#include "unknwn.h"

// These identifiers differ only in their first field; the rest is the common tail of COM's own
// interfaces.
DEFINE_GUID(IID_IMalloc, 0x00000002, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IDataObject, 0x0000010E, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IEnumFORMATETC, 0x00000103, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

#undef INTERFACE
// The interface macros read INTERFACE to type the explicit This pointer in C, so it has to be
// redefined before each declaration.
#define INTERFACE IMalloc
DECLARE_INTERFACE_(IMalloc, IUnknown) {
#ifndef __cplusplus
  // C has no inheritance, so the IUnknown methods are repeated, and they come first because
  // callers find methods by their slot. For the same reason the order of the methods below must
  // not change.
  IUNKNOWN_METHODS
#endif
  STDMETHOD_(void *, Alloc)(THIS_ SIZE_T cb) PURE;
  STDMETHOD_(void *, Realloc)(THIS_ void *pv, SIZE_T cb) PURE;
  STDMETHOD_(void, Free)(THIS_ void *pv) PURE;
  STDMETHOD_(SIZE_T, GetSize)(THIS_ void *pv) PURE;
  STDMETHOD_(int, DidAlloc)(THIS_ void *pv) PURE;
  STDMETHOD_(void, HeapMinimize)(THIS) PURE;
};
typedef IMalloc *LPMALLOC;

// Declared by name only, which is enough for the pointers used here.
typedef struct IBindCtx IBindCtx;
typedef IBindCtx *LPBC;
typedef struct IStream IStream;
typedef struct IStorage IStorage;
typedef struct IAdviseSink IAdviseSink;
typedef struct IEnumSTATDATA IEnumSTATDATA;

// Uniform data transfer: formats, media and data objects.
typedef WORD CLIPFORMAT;
typedef CLIPFORMAT *LPCLIPFORMAT;

typedef struct tagDVTARGETDEVICE {
  // Size of the whole block in bytes. The offsets below are counted from the start of the
  // structure and lead to data that continues past the one-byte tdData array.
  DWORD tdSize;
  WORD tdDriverNameOffset;
  WORD tdDeviceNameOffset;
  WORD tdPortNameOffset;
  WORD tdExtDevmodeOffset;
  BYTE tdData[1];
} DVTARGETDEVICE;

typedef enum tagDVASPECT {
  DVASPECT_CONTENT = 1,
  DVASPECT_THUMBNAIL = 2,
  DVASPECT_ICON = 4,
  DVASPECT_DOCPRINT = 8
} DVASPECT;

// The values are single bits so that a FORMATETC can offer several media at once: TYMED_HGLOBAL |
// TYMED_ISTREAM is 5. A STGMEDIUM names exactly one.
typedef enum tagTYMED {
  TYMED_NULL = 0,
  TYMED_HGLOBAL = 1,
  TYMED_FILE = 2,
  TYMED_ISTREAM = 4,
  TYMED_ISTORAGE = 8,
  TYMED_GDI = 16,
  TYMED_MFPICT = 32,
  TYMED_ENHMF = 64
} TYMED;

typedef enum tagDATADIR { DATADIR_GET = 1, DATADIR_SET = 2 } DATADIR;

typedef struct tagFORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE *ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
} FORMATETC, *LPFORMATETC;

typedef struct tagSTGMEDIUM {
  DWORD tymed;
  // Only the member that matches tymed is meaningful; check tymed before reading.
  union {
    HBITMAP hBitmap;
    HANDLE hMetaFilePict;
    HANDLE hEnhMetaFile;
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IStream *pstm;
    IStorage *pstg;
  };
  // Decides who frees the medium: when null, its receiver does; otherwise the receiver calls
  // Release on this object instead.
  IUnknown *pUnkForRelease;
} STGMEDIUM, *LPSTGMEDIUM;

#undef INTERFACE
#define INTERFACE IEnumFORMATETC
DECLARE_INTERFACE_(IEnumFORMATETC, IUnknown) {
#ifndef __cplusplus
  IUNKNOWN_METHODS
#endif
  STDMETHOD(Next)(THIS_ ULONG celt, FORMATETC *rgelt, ULONG *pceltFetched) PURE;
  STDMETHOD(Skip)(THIS_ ULONG celt) PURE;
  STDMETHOD(Reset)(THIS) PURE;
  STDMETHOD(Clone)(THIS_ IEnumFORMATETC **ppenum) PURE;
};
typedef IEnumFORMATETC *LPENUMFORMATETC;

#undef INTERFACE
#define INTERFACE IDataObject
DECLARE_INTERFACE_(IDataObject, IUnknown) {
#ifndef __cplusplus
  IUNKNOWN_METHODS
#endif
  STDMETHOD(GetData)(THIS_ FORMATETC *pformatetcIn, STGMEDIUM *pmedium) PURE;
  STDMETHOD(GetDataHere)(THIS_ FORMATETC *pformatetc, STGMEDIUM *pmedium) PURE;
  STDMETHOD(QueryGetData)(THIS_ FORMATETC *pformatetc) PURE;
  STDMETHOD(GetCanonicalFormatEtc)(THIS_ FORMATETC *pformatectIn, FORMATETC *pformatetcOut) PURE;
  // With fRelease true, a successful call hands the medium over to the data object; otherwise the
  // caller still has to free it.
  STDMETHOD(SetData)(THIS_ FORMATETC *pformatetc, STGMEDIUM *pmedium, BOOL fRelease) PURE;
  // The direction is a DATADIR value, selecting the formats that can be fetched or those that can
  // be set.
  STDMETHOD(EnumFormatEtc)(THIS_ DWORD dwDirection, IEnumFORMATETC **ppenumFormatEtc) PURE;
  STDMETHOD(DAdvise)(THIS_ FORMATETC *pformatetc, DWORD advf, IAdviseSink *pAdvSink, DWORD *pdwConnection) PURE;
  STDMETHOD(DUnadvise)(THIS_ DWORD dwConnection) PURE;
  STDMETHOD(EnumDAdvise)(THIS_ IEnumSTATDATA **ppenumAdvise) PURE;
};
typedef IDataObject *LPDATAOBJECT;
