// Reference counting shared by the shell's COM objects. Objects live on the heap and
// delete themselves when the last reference goes; QueryInterface stays with each class.
#pragma once
#include <objbase.h>

#include <memory>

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

// An enumerator over a list that stays as it was made, shared with its clones: Skip,
// Reset and Clone move or copy only the position. `Derived` is made from a list and a
// position and says how many entries the list has.
template <class Interface, class Derived, class List>
class ListEnumerator : public ComObject<Interface> {
 public:
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
    size_t count = static_cast<const Derived *>(this)->count();
    if (celt > count - position_) {
      position_ = count;
      return S_FALSE;
    }
    position_ += celt;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(Interface **ppenum) override {
    if (!ppenum) return E_POINTER;
    *ppenum = new Derived(list_, position_);
    return S_OK;
  }

 protected:
  ListEnumerator(std::shared_ptr<const List> list, size_t position) : list_(std::move(list)), position_(position) {}

  std::shared_ptr<const List> list_;
  size_t position_;
};

}  // namespace shell32
