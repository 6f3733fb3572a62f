#include "winsystem.h"

namespace VSTGUI::Win
{
namespace
{

// The factories of the open editors, with the COM initialisation they rest on. They are made on
// first use and released with the last editor (VSTGUI::exit), on the GUI thread: never by a static
// destructor during DLL unload, where the loader lock is held.
struct SystemObjects
{
    SystemObjects()
    {
        // A host that already chose another threading model keeps it (RPC_E_CHANGED_MODE); only
        // an initialisation made here is undone here.
        comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        comThread = GetCurrentThreadId();
        D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                          reinterpret_cast<void**>(d2d.GetAddressOf()));
        DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                            reinterpret_cast<IUnknown**>(write.GetAddressOf()));
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(wic.GetAddressOf()));
    }
    ~SystemObjects()
    {
        wic.Reset();
        write.Reset();
        d2d.Reset();
        if (comInitialised && comThread == GetCurrentThreadId())
            CoUninitialize();
    }
    SystemObjects(const SystemObjects&) = delete;
    SystemObjects& operator=(const SystemObjects&) = delete;

    ComPtr<ID2D1Factory> d2d;
    ComPtr<IDWriteFactory> write;
    ComPtr<IWICImagingFactory> wic;
    bool comInitialised = false;
    DWORD comThread = 0;
};

SystemObjects* gObjects = nullptr;
int gUsers = 0;

SystemObjects& objects()
{
    if (!gObjects)
        gObjects = new SystemObjects;
    return *gObjects;
}

} // namespace

void acquireSystemObjects()
{
    ++gUsers;
    objects();
}

void releaseSystemObjects()
{
    if (gUsers == 0 || --gUsers > 0)
        return;
    delete gObjects;
    gObjects = nullptr;
}

bool systemObjectsAlive()
{
    return gObjects != nullptr;
}

ID2D1Factory* d2dFactory()
{
    return objects().d2d.Get();
}

IDWriteFactory* writeFactory()
{
    return objects().write.Get();
}

IWICImagingFactory* wicFactory()
{
    return objects().wic.Get();
}

HINSTANCE toolkitModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&toolkitModule), &module);
    return module;
}

std::wstring widen(const std::string& utf8)
{
    if (utf8.empty() || utf8.size() > 0x7FFFFFFF)
        return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string narrow(const wchar_t* text, size_t length)
{
    if (!text || length == 0 || length > 0x7FFFFFFF)
        return std::string();
    const int size = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

} // namespace VSTGUI::Win
