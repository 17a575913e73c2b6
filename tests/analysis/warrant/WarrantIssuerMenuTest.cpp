// The warrant screener's issuer drop-down when the issuer list arrives after the screener was
// built: the reloaded items carry the same titles the filter catalogue gives them, by interface
// language with the simplified short name as fallback.
#include "analysis/warrant/QVWarrantStrategyMenuView.h"
#include "core/config/QVClientConfig.h"
#include "proto/warrant_futures_quote.pb.h"

#include <gtest/gtest.h>

namespace warrantissuermenutest {

std::shared_ptr<const HqWarrantIssuerVO> issuerVo(const char* code, const char* shortName, const char* tw, const char* en)
{
    auto vo = std::make_shared<HqWarrantIssuerVO>();
    vo->set_code(code);
    vo->set_shortname(shortName);
    vo->set_shortnametd(tw);
    vo->set_enname(en);
    return vo;
}

// The language goes back to its earlier value, but the publisher list is emptied, not restored.
// Declared before the menu in the test, the guard runs after the menu is gone.
struct ConfigGuard {
    qint64 language = QVClientConfig::shareClientConfig().localizedType();
    ~ConfigGuard()
    {
        QVClientConfig::shareClientConfig().setLocalizedType(language);
        QVClientConfig::shareClientConfig().setWarrantPublisherArr({});
    }
};

} // namespace warrantissuermenutest

using namespace warrantissuermenutest;

TEST(WarrantIssuerMenu, LateIssuerListKeepsTheLanguageRuleOfTheCatalogue)
{
    ConfigGuard guard;
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setWarrantPublisherArr({});
    QVWarrantStrategyMenuView menu;
    // Set after the menu was built from an empty list, so reloadIssuerData() has to bring the two
    // issuers in.
    config.setWarrantPublisherArr({issuerVo("CL", "澄岚", "澄嵐", ""), issuerVo("QW", "栖梧", "", "QW Sec")});
    const struct {
        qint64 language;
        const char* first;
        const char* second;
    } cases[] = {{0, "澄岚", "栖梧"}, {1, "澄嵐", "栖梧"}, {2, "澄岚", "QW Sec"}};
    // The same menu is reloaded three times, so the items must be replaced, not added: each pass
    // counts 3, one entry with no issuer code plus the two issuers.
    for (const auto& c : cases) {
        config.setLocalizedType(c.language);
        menu.reloadIssuerData();
        // Looked up anew after each reload, so no pointer is kept across a change of the choices.
        const QVWarrantMenuState::Choice* issuers = nullptr;
        for (const QVWarrantMenuState::Choice& choice : menu.state().choices())
            if (choice.row.rowId == u"issuers")
                issuers = &choice;
        ASSERT_NE(issuers, nullptr);
        // Stops the test before at(1) and at(2) could reach past the end of a shorter list.
        ASSERT_EQ(issuers->row.items.size(), 3) << c.language;
        EXPECT_TRUE(issuers->row.items.at(0).itemID().isEmpty());
        EXPECT_EQ(issuers->row.items.at(1).title(), QString::fromUtf8(c.first)) << c.language;
        EXPECT_EQ(issuers->row.items.at(2).title(), QString::fromUtf8(c.second)) << c.language;
        EXPECT_EQ(issuers->row.items.at(2).itemID(), u"QW");
    }
}
