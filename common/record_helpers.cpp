#include "common/record_helpers.h"

#include "platform/table_store.h"

namespace tsr {

std::vector<Value> REC2ARRAY(const std::string& alias) {
    std::vector<Value> out;
    Table* t = table(alias);
    if (!t) return out;
    out.reserve(t->fieldCount());
    for (int i = 0; i < t->fieldCount(); ++i) out.push_back(t->get(i));
    return out;
}

bool ARRAY2REC(const std::string& alias, const std::vector<Value>& values) {
    Table* t = table(alias);
    if (!t) return false;
    if (values.size() > static_cast<std::size_t>(t->fieldCount())) {
        setLastError(alias + ": more values than fields");
        return false;
    }
    // Check every value first, so that a record is written whole or not at all.
    std::string scratch, err;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const FieldDef& f = t->fields()[i];
        scratch.assign(static_cast<std::size_t>(f.width), ' ');
        if (!dbf::encodeField(f, values[i], scratch.data(), err)) {
            setLastError(alias + ": " + err);
            return false;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!t->set(static_cast<int>(i), values[i])) return false;
    return true;
}

} // namespace tsr
