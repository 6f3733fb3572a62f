#pragma once
// The rule of the host boundary: no C++ exception ever leaves a call the host makes. An exception
// that crossed the C ABI would end the host process, so every host-facing method that does more than
// answer a constant runs its work through guardHostCall and answers an error code instead.
//
// Ordinary misuse (an index or id that does not exist) is checked before the work and gets its own
// code (kInvalidArgument, kResultFalse); the guard is only the last line for what slips through, such
// as an allocation failure or a container's at().

#include "pluginterfaces/base/funknown.h"

#include <utility>

namespace Steinberg
{

// Runs call() and returns its result; any exception gives onFailure instead.
template <typename Result, typename Call> Result guardHostCall(Result onFailure, Call&& call) noexcept
{
    try
    {
        return std::forward<Call>(call)();
    }
    catch (...)
    {
        return onFailure;
    }
}

// The usual form: a tresult, with kInternalError when the work threw.
template <typename Call> tresult guardHostCall(Call&& call) noexcept
{
    return guardHostCall<tresult>(kInternalError, std::forward<Call>(call));
}

} // namespace Steinberg
