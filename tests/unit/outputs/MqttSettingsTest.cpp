// MQTT addresses and topics, and the queue of readings on their way to the broker.

#include "outputs/MqttSettings.h"
#include "outputs/MqttQueue.h"

#include <gtest/gtest.h>

namespace {

using serwedge::outputs::MqttQueue;
using serwedge::outputs::MqttSettings;
using serwedge::outputs::Reading;

TEST(MqttSettings, addressesGiveHostPortTlsUserAndTopic) {
    const struct {
        const char* url;
        const char* expected; // host|port|tls|user|password|topic, or "error"
    } cases[] = {
        {"mqtt://broker", "broker|1883|0|||tallyra/<hostname>/<port>/reading"},
        {"mqtts://broker.lab", "broker.lab|8883|1|||tallyra/<hostname>/<port>/reading"},
        {"mqtt://ann@10.0.0.5:1884/site/<hostname>", "10.0.0.5|1884|0|ann||site/<hostname>"},
        {"MQTTS://ann:p%40ss@broker:8884/a%2Fb", "broker|8884|1|ann|p@ss|a/b"},
        {"mqtt://[::1]:1883/t", "::1|1883|0|||t"},
        {"  mqtt://broker/t  ", "broker|1883|0|||t"},
        {"http://broker", "error"},
        {"mqtt://", "error"},
        {"mqtt://broker:0", "error"},
        {"mqtt://broker:99999", "error"},
        {"mqtt://broker/site/+/reading", "error"},
        {"mqtt://broker/site/#", "error"},
        {"broker:1883", "error"},
    };
    for (const auto& c : cases) {
        QString error;
        const auto s = MqttSettings::fromUrl(QString::fromUtf8(c.url), error);
        const QString got = s ? QStringLiteral("%1|%2|%3|%4|%5|%6")
                                    .arg(s->host)
                                    .arg(s->port)
                                    .arg(int(s->tls))
                                    .arg(s->user, s->password, s->topic)
                              : QStringLiteral("error");
        EXPECT_EQ(got.toStdString(), c.expected) << c.url;
        EXPECT_EQ(s.has_value(), error.isEmpty()) << c.url;
    }
}

TEST(MqttSettings, topicPlaceholdersBecomeSingleLevels) {
    MqttSettings s;
    EXPECT_EQ(s.topicFor("lab-pc7", "/dev/ttyUSB0"), "tallyra/lab-pc7/ttyUSB0/reading");
    EXPECT_EQ(s.topicFor("lab-pc7", "/dev/pts/3"), "tallyra/lab-pc7/pts_3/reading");
    EXPECT_EQ(s.topicFor("lab-pc7", "tcp://10.1.1.9:4001"),
              "tallyra/lab-pc7/10.1.1.9:4001/reading");
    EXPECT_EQ(s.topicFor("a+b#", "COM3"), "tallyra/a_b_/COM3/reading");
    EXPECT_EQ(s.topicFor("", ""), "tallyra/_/_/reading");
    EXPECT_TRUE(MqttSettings::validTopic(s.topicFor("h", "COM3")));
}

Reading numbered(int n) {
    Reading r;
    r.count = n;
    r.raw = QStringLiteral("x");
    return r;
}

std::vector<quint64> unsentSeqs(MqttQueue& q) {
    std::vector<quint64> seqs;
    int mid = 100;
    while (MqttQueue::Message* m = q.nextUnsent()) {
        seqs.push_back(m->seq);
        q.markSent(*m, ++mid);
    }
    return seqs;
}

TEST(MqttQueue, keepsTheNewestWithinItsBoundAndResendsInOrderAfterALostConnection) {
    MqttQueue q(3, 1 << 20);
    EXPECT_EQ(q.push(1, numbered(1)), 0);
    EXPECT_EQ(q.push(2, numbered(2)), 0);
    MqttQueue::Message* first = q.nextUnsent();
    q.markSent(*first, 7); // seq 1 in flight
    EXPECT_EQ(q.push(3, numbered(3)), 0);
    EXPECT_EQ(q.push(4, numbered(4)), 1); // seq 1 dropped, although in flight
    EXPECT_EQ(q.inFlight(), 0);
    EXPECT_FALSE(q.acknowledge(7)); // its late acknowledgement finds nothing

    EXPECT_EQ(unsentSeqs(q), (std::vector<quint64>{2, 3, 4}));
    EXPECT_TRUE(q.acknowledge(102)); // seq 3 acknowledged first
    q.resendAll();
    EXPECT_EQ(unsentSeqs(q), (std::vector<quint64>{2, 4}));

    // The byte bound counts as well: one large reading pushes out the rest.
    MqttQueue small(100, 4096);
    small.push(1, numbered(1));
    Reading big = numbered(2);
    big.raw = QString(3000, u'y');
    EXPECT_EQ(small.push(2, big), 1);
    EXPECT_EQ(small.size(), 1);
}

} // namespace
