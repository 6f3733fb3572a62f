#include "winsystem.h"

namespace VSTGUI::Win
{
namespace
{

// WIC is a COM class: a host thread that did not initialise COM gets it initialised here (the
// toolkit's GUI thread is the host's UI thread, which normally has already).
ComPtr<IWICImagingFactory> makeWicFactory()
{
    ComPtr<IWICImagingFactory> factory;
    HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(factory.GetAddressOf()));
    if (hr == CO_E_NOTINITIALIZED && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.GetAddressOf()));
    return SUCCEEDED(hr) ? factory : nullptr;
}

} // namespace

ID2D1Factory* d2dFactory()
{
    static ComPtr<ID2D1Factory> factory = []
    {
        ComPtr<ID2D1Factory> f;
        D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                          reinterpret_cast<void**>(f.GetAddressOf()));
        return f;
    }();
    return factory.Get();
}

IDWriteFactory* writeFactory()
{
    static ComPtr<IDWriteFactory> factory = []
    {
        ComPtr<IDWriteFactory> f;
        DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                            reinterpret_cast<IUnknown**>(f.GetAddressOf()));
        return f;
    }();
    return factory.Get();
}

IWICImagingFactory* wicFactory()
{
    static ComPtr<IWICImagingFactory> factory = makeWicFactory();
    return factory.Get();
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
