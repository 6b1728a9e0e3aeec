/*
 * Offers the path of the first of several files as clipboard data, in a narrow and a wide text
 * format. The constructor fixes the list of formats; QueryGetData checks requests against it, and
 * GetData repeats that check before it allocates anything. Enumerators share the same constant
 * list through a shared pointer, so they stay usable after the data object is gone. Storing data
 * and change notifications are refused.
 */
#include "shell32/data_object.h"

#include <string.h>

#include <memory>

#include "shell32/com_object.h"

namespace shell32 {
namespace {

using FormatList = std::vector<FORMATETC>;

// The -1 asks for the whole content rather than one page of it; QueryGetData insists on the same
// value.
FORMATETC globalFormat(CLIPFORMAT format) { return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

class FormatEnumerator : public ListEnumerator<IEnumFORMATETC, FormatEnumerator, FormatList> {
 public:
  FormatEnumerator(std::shared_ptr<const FormatList> formats, size_t position)
      : ListEnumerator(std::move(formats), position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override {
    return answerQuery(riid, IID_IEnumFORMATETC, ppv);
  }

  // Copies up to celt entries and moves the position past them. A short count returns S_FALSE; the
  // count pointer may be null only when at most one entry is asked for, since the result then
  // tells enough.
  HRESULT STDMETHODCALLTYPE Next(ULONG celt, FORMATETC *rgelt, ULONG *pceltFetched) override {
    if (!rgelt || (celt > 1 && !pceltFetched)) return E_INVALIDARG;
    ULONG fetched = 0;
    while (fetched < celt && position_ < count()) rgelt[fetched++] = (*list_)[position_++];
    if (pceltFetched) *pceltFetched = fetched;
    return fetched == celt ? S_OK : S_FALSE;
  }

  size_t count() const { return list_->size(); }
};

class ItemDataObject : public ComObject<IDataObject> {
 public:
  explicit ItemDataObject(std::vector<std::string> files) : files_(std::move(files)) {
    auto formats = std::make_shared<FormatList>();
    // Without a usable first path the format list stays empty, so every request is refused before
    // files_.front() is read.
    if (!files_.empty() && !files_.front().empty()) {
      narrowFormat_ = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("FileName"));
      wideFormat_ = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("FileNameW"));
      formats->push_back(globalFormat(narrowFormat_));
      formats->push_back(globalFormat(wideFormat_));
    }
    formats_ = std::move(formats);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override {
    return answerQuery(riid, IID_IDataObject, ppv);
  }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC *pformatetcIn, STGMEDIUM *pmedium) override {
    if (!pmedium) return E_INVALIDARG;
    // This also covers a null request, and it must come before the format is read below.
    if (HRESULT result = QueryGetData(pformatetcIn); result != S_OK) return result;
    // Two formats can pass the check, so one that is not narrow is the wide one.
    HGLOBAL memory = pformatetcIn->cfFormat == narrowFormat_ ? narrowName() : wideName();
    if (!memory) return E_OUTOFMEMORY;
    pmedium->tymed = TYMED_HGLOBAL;
    pmedium->hGlobal = memory;
    // With no release object named, ownership of the memory goes to the receiver, who frees it
    // with ReleaseStgMedium.
    pmedium->pUnkForRelease = nullptr;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC *, STGMEDIUM *) override { return E_NOTIMPL; }

  // The order of the tests decides which error is reported when several fields are wrong: format,
  // aspect, index, then medium.
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC *pformatetc) override {
    if (!pformatetc) return E_INVALIDARG;
    bool known = false;
    for (const FORMATETC &format : *formats_) known |= format.cfFormat == pformatetc->cfFormat;
    if (!known) return DV_E_FORMATETC;
    if (pformatetc->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (pformatetc->lindex != -1) return DV_E_LINDEX;
    // tymed is a set of bits: a caller that accepts several media passes as long as global memory
    // is among them.
    if (!(pformatetc->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC *, FORMATETC *pformatetcOut) override {
    if (!pformatetcOut) return E_INVALIDARG;
    // The data does not depend on a target device, so requests that differ only in the device get
    // the same result.
    pformatetcOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }

  HRESULT STDMETHODCALLTYPE SetData(FORMATETC *, STGMEDIUM *, BOOL) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC **ppenumFormatEtc) override {
    if (!ppenumFormatEtc) return E_INVALIDARG;
    *ppenumFormatEtc = nullptr;
    // Only formats to read are listed, in keeping with SetData, which accepts none.
    if (dwDirection != DATADIR_GET) return E_NOTIMPL;
    *ppenumFormatEtc = new FormatEnumerator(formats_, 0);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC *, DWORD, IAdviseSink *, DWORD *) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA **) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  static HGLOBAL globalCopy(const void *bytes, size_t size) {
    // Movable memory is what clipboard and drag receivers expect; its handle is not a pointer, so
    // it is locked for the copy and unlocked before it is handed on.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return nullptr;
    memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    return memory;
  }

  // The extra byte is the terminator, which receivers need to find the end of the path.
  HGLOBAL narrowName() const { return globalCopy(files_.front().c_str(), files_.front().size() + 1); }

  HGLOBAL wideName() const {
    const std::string &name = files_.front();
    // The first call only measures. The length -1 includes the terminator in the count, so
    // "C:\a.txt" gives 9 characters, or 18 bytes in the block.
    int size = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
    if (size <= 0) return nullptr;
    std::vector<WCHAR> wide(static_cast<size_t>(size));
    MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(), size);
    return globalCopy(wide.data(), wide.size() * sizeof(WCHAR));
  }

  std::vector<std::string> files_;
  std::shared_ptr<const FormatList> formats_;
  CLIPFORMAT narrowFormat_ = 0;
  CLIPFORMAT wideFormat_ = 0;
};

}  // namespace

IDataObject *newItemDataObject(std::vector<std::string> files) { return new ItemDataObject(std::move(files)); }

}  // namespace shell32
