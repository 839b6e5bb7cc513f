#pragma once

#include "ieext/Guid.h"
#include "ieext/HResult.h"

// The four functions libOrvik.so exports, with C linkage. A caller loads the library, looks
// them up by these names and calls them through these types.
namespace orvik {

using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();
using DllGetClassObjectFn = HResult (*)(const Guid* clsid, const Guid* iid, void** object);
using DllCanUnloadNowFn = HResult (*)();

inline constexpr char kDllRegisterServer[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServer[] = "DllUnregisterServer";
inline constexpr char kDllGetClassObject[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNow[] = "DllCanUnloadNow";

} // namespace orvik
