#pragma once

#include <QtGlobal>

namespace orvik {

// The result of every call across the component boundary: negative is failure. The values are
// the conventional ones, so that a caller that knows them reads ours the same way.
using HResult = qint32;

constexpr HResult MakeFailure(quint32 code) {
    return HResult(code);
}

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = MakeFailure(0x80004001);
inline constexpr HResult E_NOINTERFACE = MakeFailure(0x80004002);
inline constexpr HResult E_POINTER = MakeFailure(0x80004003);
inline constexpr HResult E_FAIL = MakeFailure(0x80004005);
inline constexpr HResult E_UNEXPECTED = MakeFailure(0x8000FFFF);
inline constexpr HResult E_OUTOFMEMORY = MakeFailure(0x8007000E);
inline constexpr HResult E_INVALIDARG = MakeFailure(0x80070057);
inline constexpr HResult CLASS_E_NOAGGREGATION = MakeFailure(0x80040110);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = MakeFailure(0x80040111);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = MakeFailure(0x80020003);
inline constexpr HResult DISP_E_TYPEMISMATCH = MakeFailure(0x80020005);
inline constexpr HResult DISP_E_UNKNOWNNAME = MakeFailure(0x80020006);
inline constexpr HResult DISP_E_EXCEPTION = MakeFailure(0x80020009);
inline constexpr HResult DISP_E_BADPARAMCOUNT = MakeFailure(0x8002000E);
inline constexpr HResult RPC_E_WRONG_THREAD = MakeFailure(0x8001010E);
inline constexpr HResult SELFREG_E_TYPELIB = MakeFailure(0x80040200);
inline constexpr HResult SELFREG_E_CLASS = MakeFailure(0x80040201);

// Failures of the component's own: the vault could not be opened or read, and no window can be
// shown in this process.
inline constexpr HResult ORVIK_E_VAULT = MakeFailure(0x80040300);
inline constexpr HResult ORVIK_E_NOGUI = MakeFailure(0x80040301);

constexpr bool Succeeded(HResult hr) {
    return hr >= 0;
}
constexpr bool Failed(HResult hr) {
    return hr < 0;
}

} // namespace orvik
