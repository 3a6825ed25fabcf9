/*
 * Feeds settings texts to platform::parseAdBehaviours and checks what comes out. Valid texts must
 * give the expected behaviour for both networks, whether or not the text names them; malformed
 * ones must throw an AdBehaviourError whose message quotes the faulty part.
 */
#include <gtest/gtest.h>

#include "platform/local/AdBehaviour.h"

namespace {

using platform::AdBehaviour;
using platform::AdBehaviours;

TEST(AdBehaviourTest, SettingsApplyInOrderOntoTheDefaults) {
    struct Case {
        const char* text;
        AdBehaviour admob, applovin;
    };
    const Case cases[] = {
        {"admob=nofill", AdBehaviour::NoFill, AdBehaviour::Fill},
        {"applovin=closeearly", AdBehaviour::Fill, AdBehaviour::CloseEarly},
        {"admob=slow,applovin=off", AdBehaviour::Slow, AdBehaviour::Off},
        {"admob=off,admob=fill", AdBehaviour::Fill, AdBehaviour::Fill},
    };
    for (const Case& c : cases) {
        // Parts apply from left to right: "admob=off,admob=fill" ends as Fill because the second
        // part overwrites the first. A network the text leaves out keeps Fill.
        const AdBehaviours b = platform::parseAdBehaviours(c.text);
        EXPECT_EQ(b.admob, c.admob) << c.text;
        EXPECT_EQ(b.applovin, c.applovin) << c.text;
    }
    const AdBehaviours defaults;
    EXPECT_EQ(defaults.admob, AdBehaviour::Fill);
    EXPECT_EQ(defaults.applovin, AdBehaviour::Fill);
}

TEST(AdBehaviourTest, BadSettingsNameThePartThatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "\"\": expected NAME=BEHAVIOUR, e.g. admob=nofill"},
        {"admob", "\"admob\": expected NAME=BEHAVIOUR, e.g. admob=nofill"},
        {"admob=fill,", "\"\": expected NAME=BEHAVIOUR"},
        {"unity=fill", "\"unity=fill\": unknown network \"unity\", expected admob or applovin"},
        {"admob=Fill", "\"admob=Fill\": unknown behaviour \"Fill\", expected fill, nofill, closeearly, slow or off"},
        {"applovin=fill=1", "\"applovin=fill=1\": unknown behaviour \"fill=1\""},
    };
    for (const auto& [text, message] : cases) {
        try {
            platform::parseAdBehaviours(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const platform::AdBehaviourError& e) {
            // rfind with position 0 can match only at the start, so this is a prefix test and a
            // case may give just the beginning of the message.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << text << ": " << e.what();
        }
    }
}

}  // namespace
