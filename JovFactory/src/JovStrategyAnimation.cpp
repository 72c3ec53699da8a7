/*
 * Runs an assembly's animation as a frame counter that moves back and forth, and translates it
 * into steps, a time from 0 to 1 and the position range of a player. Movements made by the timer
 * or by setting a position or step end with Update and then the listeners. Position listeners come
 * first, and step listeners are reached only through a changed position.
 */
#include <JovFactory/JovStrategyAnimation.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovStrategyAnimationListener.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace JovEntities
{
namespace
{
// The view width of an assembly without saved look positions.
constexpr double DEFAULT_LOOK_WIDTH = 10000.0;
} // namespace

// Three steps with 10 frames each give 30; a negative maximum step counts as none.
int JovStrategyAnimation::LastFrame() const { return std::max(GetMaxStep(), 0) * _framesPerStep; }

void JovStrategyAnimation::TimerTick()
{
    const int last = LastFrame();
    // The direction turns at an end before the move, so the tick that arrives there still leaves
    // the old direction in place. IsCompleted relies on this to tell arriving from starting.
    if (_pos == _posMin)
        _direction = 1;
    else if (_pos == last)
        _direction = -1;
    _pos += _direction * _increment;
    if (_pos < _posMin)
        _pos = _posMin;
    if (_pos > last)
        _pos = last;
    Update();
    NotifyOnPosChanged();
}

bool JovStrategyAnimation::IsCompleted() const
{
    if (_mode != MODE_ONCE)
        return false;
    return (_pos == _posMin && _direction == -1) || (_pos == LastFrame() && _direction == 1);
}

int JovStrategyAnimation::GetCurrentStepFloor() const
{
    int step = GetMaxStep();
    // Rounds down: with 10 frames per step, frame 27 is in step 2, while GetCurrentStep gives the
    // nearest, 3.
    while (step > 0 && static_cast<long long>(step) * _framesPerStep > _pos)
        --step;
    return step;
}

double JovStrategyAnimation::GetTime() const
{
    const int m = GetMaxStep();
    if (m <= 0)
        return 0.0;
    return static_cast<double>(_pos) / (static_cast<double>(m) * _framesPerStep);
}

JovLookPosition JovStrategyAnimation::GetLookPosition(const JovAssembly* assembly) const
{
    const std::vector<std::pair<int, JovLookPosition>> V = assembly->GetLookPositions();
    if (V.empty())
    {
        JovLookPosition position;
        position.width = DEFAULT_LOOK_WIDTH;
        return position;
    }
    const double t = GetTime();
    if (V.size() == 1 || t <= GetStepTime(V.front().first))
        return V.front().second;
    if (t >= GetStepTime(V.back().first))
        return V.back().second;
    std::size_t i = 1;
    // Finds the first entry later than t, which requires entries in ascending step order. At times
    // 0.25, 0.5 and 0.75, t = 0.6 stops at i = 2 and gives u = 0.4.
    while (i < V.size() - 1 && GetStepTime(V[i].first) <= t)
        ++i;
    const double t0 = GetStepTime(V[i - 1].first);
    const double t1 = GetStepTime(V[i].first);
    // Two entries at the same time would otherwise divide by zero.
    const double u = t1 > t0 ? (t - t0) / (t1 - t0) : 0.0;
    return JovLookPosition::interpolate(V[i - 1].second, V[i].second, u);
}

void JovStrategyAnimation::AddListener(JovStrategyAnimationListener* listener)
{
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

int JovStrategyAnimation::GetCurrentPos() const
{
    const int m = GetMaxStep();
    if (m <= 0)
        return 0;
    // For a range from 0 to 1000 and 30 frames, frame 15 becomes 500.
    return static_cast<int>(static_cast<double>(_posMax - _posMin) * _pos / (static_cast<double>(m) * _framesPerStep));
}

void JovStrategyAnimation::SetCurrentPos(const int& playerPos)
{
    const long long range = static_cast<long long>(_posMax) - _posMin;
    const long long m = std::max(GetMaxStep(), 0);
    // Computed in 64 bits, as the product can exceed an int.
    const long long frames = (static_cast<long long>(playerPos) - _posMin) * _framesPerStep * m;
    _pos = range == 0 ? 0 : static_cast<int>(static_cast<double>(frames) / static_cast<double>(range));
    Update();
    NotifyOnPosChanged();
}

void JovStrategyAnimation::SetCurrentStep(const int& step)
{
    const int m = std::max(GetMaxStep(), 0);
    _pos = std::clamp(step, 0, m) * _framesPerStep;
    Update();
    NotifyOnPosChanged();
}

void JovStrategyAnimation::ToStepMin() { SetCurrentStep(0); }
void JovStrategyAnimation::ToStepMax() { SetCurrentStep(GetMaxStep()); }
// Unlike ToStepMin and ToStepMax, these two neither update nor notify.
void JovStrategyAnimation::ToPosMin() { _pos = 0; }
void JovStrategyAnimation::ToPosMax() { _pos = LastFrame(); }

void JovStrategyAnimation::SetPosRange(const int& minimum, const int& maximum)
{
    _posMin = minimum;
    _posMax = maximum;
}

int JovStrategyAnimation::GetCurrentStep() const
{
    const int m = GetMaxStep();
    if (m < 0)
        return 0;
    long long best = static_cast<long long>(_framesPerStep) * m;
    int bestStep = 0;
    for (int s = 0; s <= m; ++s)
    {
        const long long distance = std::llabs(static_cast<long long>(s) * _framesPerStep - _pos);
        // The strict comparison gives a tie to the lower step: frame 25 lies between 2 and 3 and
        // yields 2.
        if (distance < best)
        {
            best = distance;
            bestStep = s;
        }
    }
    return bestStep;
}

void JovStrategyAnimation::SetMode(const enuMode& mode)
{
    _mode = mode;
    NotifyOnModeChanged();
}

void JovStrategyAnimation::SwitchMode() { SetMode(_mode == MODE_ONCE ? MODE_REPEAT : MODE_ONCE); }

void JovStrategyAnimation::SetNoFrames(const int& n)
{
    const int m = GetMaxStep();
    if (m <= 0)
        return;
    // Rounds down, so 100 frames over 3 steps become 33 each. Fewer frames than steps give 0,
    // which the setter raises to 1.
    SetNoFramesPerStep(static_cast<int>(std::floor(static_cast<double>(n) / m)));
}

void JovStrategyAnimation::SetNoFramesPerStep(const int& n) { _framesPerStep = std::max(n, 1); }

void JovStrategyAnimation::NotifyOnPosChanged() const
{
    const int position = GetCurrentPos();
    // Compared in player units, so a frame change too small for the player's range stays silent.
    if (position == _lastNotifiedPos)
        return;
    for (JovStrategyAnimationListener* listener : _listeners)
    {
        // Stored before the call, so a listener that sets the same position again does not start
        // another round. Without listeners nothing is stored.
        _lastNotifiedPos = position;
        listener->OnPosChanged(_lastNotifiedPos);
    }
    NotifyOnStepChanged();
}

void JovStrategyAnimation::NotifyOnStepChanged() const
{
    const int step = GetCurrentStepFloor();
    if (step == _lastNotifiedStep)
        return;
    for (JovStrategyAnimationListener* listener : _listeners)
    {
        _lastNotifiedStep = step;
        listener->OnStepChanged(_lastNotifiedStep);
    }
}

void JovStrategyAnimation::NotifyOnMaxStepChanged() const
{
    for (JovStrategyAnimationListener* listener : _listeners)
        listener->OnMaxStepChanged(_maxStep);
}

void JovStrategyAnimation::NotifyOnModeChanged() const
{
    for (JovStrategyAnimationListener* listener : _listeners)
        listener->OnModeChanged();
}
} // namespace JovEntities
