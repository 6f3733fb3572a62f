#pragma once
#include "../lib/crect.h"
#include "../lib/vstguibase.h"
#include <map>
#include <string>
#include <vector>

namespace VSTGUI
{

// The attributes of one view or record of a layout: names to texts, with typed readers.
class UIAttributes : public CBaseObject
{
  public:
    using StringArray = std::vector<std::string>;

    bool hasAttribute(const std::string& name) const { return values.count(name) != 0; }
    const std::string* getAttributeValue(const std::string& name) const;
    void setAttribute(const std::string& name, const std::string& value) { values[name] = value; }
    void removeAttribute(const std::string& name) { values.erase(name); }
    size_t size() const { return values.size(); }
    std::map<std::string, std::string>::const_iterator begin() const { return values.begin(); }
    std::map<std::string, std::string>::const_iterator end() const { return values.end(); }

    // Readers return false (leaving the output alone) when the attribute is absent or does
    // not hold the type.
    bool getBooleanAttribute(const std::string& name, bool& value) const;
    void setBooleanAttribute(const std::string& name, bool value);
    bool getIntegerAttribute(const std::string& name, int32_t& value) const;
    void setIntegerAttribute(const std::string& name, int32_t value);
    bool getDoubleAttribute(const std::string& name, double& value) const;
    void setDoubleAttribute(const std::string& name, double value);
    // "x, y"
    bool getPointAttribute(const std::string& name, CPoint& p) const;
    void setPointAttribute(const std::string& name, const CPoint& p);
    // "left, top, right, bottom"
    bool getRectAttribute(const std::string& name, CRect& r) const;
    bool getStringArrayAttribute(const std::string& name, StringArray& values) const;

    static bool stringToPoint(const std::string& text, CPoint& p);
    static bool stringToRect(const std::string& text, CRect& r);
    static StringArray splitList(const std::string& text, char separator = ',');

  private:
    std::map<std::string, std::string> values;
};

} // namespace VSTGUI
