#include "net/trade/QVEventTask.h"

std::function<std::shared_ptr<QVEventTask>(QVEventTask::Step)> QVEventTask::next()
{
    return [this](Step step) -> std::shared_ptr<QVEventTask> {
        if (!m_taskBlock) {
            m_taskBlock = std::move(step);
            if (auto owned = weak_from_this().lock())
                return owned;
            // A task not held by a shared pointer: a non-owning handle, its owner keeps it alive.
            return std::shared_ptr<QVEventTask>(std::shared_ptr<QVEventTask>(), this);
        }
        auto task = std::make_shared<QVEventTask>();
        task->m_taskBlock = std::move(step);
        m_nextTask = task;
        return task;
    };
}

void QVEventTask::execute()
{
    if (!m_taskBlock)
        return;
    // The continuation keeps the next task alive on its own, so the chain survives this task.
    std::shared_ptr<QVEventTask> next = m_nextTask;
    auto done = std::make_shared<bool>(false);
    const Step step = m_taskBlock;
    step([next, done](bool proceed) {
        if (*done)
            return;
        *done = true;
        if (proceed && next)
            next->execute();
    });
}
