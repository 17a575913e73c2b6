#pragma once

#include <functional>
#include <memory>

// A chained task: a step that is given a continuation and may start the next task. Calling the
// continuation with true runs the next task, with false ends the chain.
class QVEventTask : public std::enable_shared_from_this<QVEventTask> {
public:
    using Continuation = std::function<void(bool)>;
    using Step = std::function<void(Continuation)>;

    QVEventTask() = default;

    const Step& taskBlock() const { return m_taskBlock; }
    void setTaskBlock(Step step) { m_taskBlock = std::move(step); }
    const std::shared_ptr<QVEventTask>& nextTask() const { return m_nextTask; }
    void setNextTask(std::shared_ptr<QVEventTask> task) { m_nextTask = std::move(task); }

    // Attaches a step. A task without a step of its own takes it and is returned; otherwise a new
    // task holding the step becomes this task's next task and is returned. Each attached step
    // therefore runs once per execution of the chain.
    std::function<std::shared_ptr<QVEventTask>(Step)> next();

    // Runs the step with a continuation (which acts on its first call only); nothing without a step.
    void execute();

private:

    Step m_taskBlock;
    std::shared_ptr<QVEventTask> m_nextTask;
};
