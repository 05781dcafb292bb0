// Table names sorted by their kept collation keys come in the order a stable sort by
// CompareCzech gives them, sorted once or again and again as names come and go.
#include "platform/dao/CzechOrder.h"
#include "platform/dao/JetSqlFunctions.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> SortedByCompareCzech(std::vector<std::string> names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return jet::CompareCzech(a, b) < 0; });
    return names;
}

// A name of pieces where the Czech order differs from the bytes': "ch", letters with and
// without their marks, both cases, digits, blanks and the "$" of a sheet.
rc::Gen<std::string> TableName()
{
    static const std::vector<std::string> pieces = {"a", "A", "á", "Á", "c", "č", "Č", "ch", "CH", "Ch", "h", "H",
                                                     "e", "é", "ě", "r", "ř", "Ř", "s", "š", "z", "ž", "Ž", "1",
                                                     "2", "10", " ", "$", "_", "-"};
    return rc::gen::map(rc::gen::container<std::vector<std::string>>(rc::gen::elementOf(pieces)),
                        [](const std::vector<std::string>& chosen)
                        {
                            std::string name;
                            for (const std::string& piece : chosen)
                                name += piece;
                            return name;
                        });
}
} // namespace

TEST(CzechOrder, SortsAsCompareCzechDoes)
{
    const std::vector<std::string> names = {"Zóny$", "chata", "Chata", "hrad", "Ćíslo", "cislo", "Číslo", "čislo",
                                            "List10$", "List2$", "List1$", "", "$", "Řada", "rada", "ráda"};
    jet::CzechOrder order;
    std::vector<std::string> sorted = names;
    order.Sort(sorted);
    EXPECT_EQ(sorted, SortedByCompareCzech(names));
}

RC_GTEST_PROP(CzechOrder, SortsAgainAndAgainAsCompareCzechDoes, ())
{
    jet::CzechOrder order;
    const auto lists = *rc::gen::container<std::vector<std::vector<std::string>>>(
        rc::gen::container<std::vector<std::string>>(TableName()));
    for (const std::vector<std::string>& names : lists)
    {
        std::vector<std::string> sorted = names;
        order.Sort(sorted);
        RC_ASSERT(sorted == SortedByCompareCzech(names));
    }
}
