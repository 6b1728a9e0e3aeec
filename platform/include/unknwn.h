// The root COM interface.
#pragma once
#include "guiddef.h"
#include "windef.h"
#include "winerror.h"

#ifdef __cplusplus
#define EXTERN_C extern "C"
#else
#define EXTERN_C extern
#endif

// Interfaces are declared once for both languages: in C++ as classes of pure virtual
// methods, in C as a structure whose first member points at a table of function
// pointers (the same layout), with the methods of the bases repeated in the table.
#define interface struct
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define STDAPI EXTERN_C HRESULT STDAPICALLTYPE
#define STDAPI_(type) EXTERN_C type STDAPICALLTYPE
#define BEGIN_INTERFACE
#define END_INTERFACE
#ifdef __cplusplus
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define PURE = 0
#define THIS_
#define THIS void
#define DECLARE_INTERFACE(iface) struct iface
#define DECLARE_INTERFACE_(iface, base) struct iface : public base
#else
#define STDMETHOD(method) HRESULT(STDMETHODCALLTYPE *method)
#define STDMETHOD_(type, method) type(STDMETHODCALLTYPE *method)
#define PURE
#define THIS_ INTERFACE *This,
#define THIS INTERFACE *This
#define DECLARE_INTERFACE(iface)                      \
  typedef struct iface##Vtbl iface##Vtbl;             \
  typedef struct iface { const iface##Vtbl *lpVtbl; } iface; \
  struct iface##Vtbl
#define DECLARE_INTERFACE_(iface, base) DECLARE_INTERFACE(iface)
#endif
// The methods every interface's table begins with (C repeats its bases' methods).
#define IUNKNOWN_METHODS                                               \
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void **ppvObject) PURE; \
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;                                \
  STDMETHOD_(ULONG, Release)(THIS) PURE;

DEFINE_GUID(IID_IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

#undef INTERFACE
#define INTERFACE IUnknown
DECLARE_INTERFACE(IUnknown) {
  IUNKNOWN_METHODS
};
typedef IUnknown *LPUNKNOWN;
