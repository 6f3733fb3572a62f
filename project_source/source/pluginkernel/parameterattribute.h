#pragma once
// A small typed value a parameter can carry for its host or editor; the writer chooses the type.
#include <cstdint>

struct ParameterAttribute
{
    union Value
    {
        float asFloat;
        double asDouble;
        int32_t asInt;
        uint32_t asUInt;
        bool asBool;
    } value{};
    uint32_t attributeId = 0;

    static ParameterAttribute fromUInt(uint32_t attributeId, uint32_t v)
    {
        ParameterAttribute a;
        a.value.asUInt = v;
        a.attributeId = attributeId;
        return a;
    }
};
