#pragma once
// Basic types and reference counting shared by every toolkit class.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace VSTGUI
{

using CCoord = double;
using UTF8StringPtr = const char*;
using IdStringPtr = const char*;

enum CMessageResult
{
    kMessageUnknown = 0,
    kMessageNotified = 1
};

class IReference
{
  public:
    virtual ~IReference() = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
};

// Objects start with one reference held by their creator; forget() at zero deletes.
// Views and controls live on the GUI thread only, so the count is not atomic.
class CBaseObject : public IReference
{
  public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) : nbReference(1) {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    ~CBaseObject() override = default;

    void remember() override { ++nbReference; }
    void forget() override
    {
        if (--nbReference == 0)
            delete this;
    }
    int32_t getNbReference() const { return nbReference; }

    // [main thread] generic message hook (timers send kMsgTimer through it)
    virtual CMessageResult notify(CBaseObject* /*sender*/, IdStringPtr /*message*/)
    {
        return kMessageUnknown;
    }

  private:
    int32_t nbReference{1};
};

// Holds one reference for as long as it points at an object.
template <class T> class SharedPointer
{
  public:
    SharedPointer() noexcept = default;
    SharedPointer(T* p, bool rememberIt = true) noexcept : ptr(p)
    {
        if (ptr && rememberIt)
            ptr->remember();
    }
    SharedPointer(const SharedPointer& o) noexcept : SharedPointer(o.ptr) {}
    template <class U> SharedPointer(const SharedPointer<U>& o) noexcept : SharedPointer(o.get()) {}
    SharedPointer(SharedPointer&& o) noexcept : ptr(o.ptr) { o.ptr = nullptr; }
    ~SharedPointer() noexcept
    {
        if (ptr)
            ptr->forget();
    }
    SharedPointer& operator=(T* p) noexcept
    {
        if (p != ptr)
        {
            if (p)
                p->remember();
            if (ptr)
                ptr->forget();
            ptr = p;
        }
        return *this;
    }
    SharedPointer& operator=(const SharedPointer& o) noexcept { return *this = o.ptr; }
    SharedPointer& operator=(SharedPointer&& o) noexcept
    {
        if (this != &o)
        {
            if (ptr)
                ptr->forget();
            ptr = o.ptr;
            o.ptr = nullptr;
        }
        return *this;
    }
    T* get() const noexcept { return ptr; }
    T* operator->() const noexcept { return ptr; }
    T& operator*() const noexcept { return *ptr; }
    operator T*() const noexcept { return ptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }
    template <class U> U* cast() const noexcept { return dynamic_cast<U*>(ptr); }

  private:
    T* ptr{nullptr};
};

// Adopts the creator's reference (no extra remember).
template <class T> SharedPointer<T> owned(T* p) noexcept
{
    return SharedPointer<T>(p, false);
}

template <class T> SharedPointer<T> shared(T* p) noexcept
{
    return SharedPointer<T>(p, true);
}

template <class T, class... Args> SharedPointer<T> makeOwned(Args&&... args)
{
    return SharedPointer<T>(new T(std::forward<Args>(args)...), false);
}

} // namespace VSTGUI
