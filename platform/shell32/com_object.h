// Reference counting shared by the shell's COM objects. Objects live on the heap and
// delete themselves when the last reference goes; QueryInterface stays with each class.
#pragma once
#include <objbase.h>

namespace shell32 {

template <class Interface>
class ComObject : public Interface {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;
  ComObject(const ComObject &) = delete;
  ComObject &operator=(const ComObject &) = delete;

  // The common QueryInterface: IID_IUnknown and the object's own interface.
  HRESULT answerQuery(REFIID riid, REFIID own, void **ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == own) {
      *ppv = static_cast<Interface *>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

 private:
  ULONG references_ = 1;
};

}  // namespace shell32
