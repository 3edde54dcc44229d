#pragma once
// Something that was earned through a watched rewarded advert and says so on screen.
class IBooster {
public:
    virtual ~IBooster() = default;
    virtual void SendFeedback() = 0;
};
