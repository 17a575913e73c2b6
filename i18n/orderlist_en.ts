<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="待成交">
        <source>待成交</source>
        <translation>Pending</translation>
    </message>
    <message id="组合排序">
        <source>组合排序</source>
        <translation>Multi-sort</translation>
    </message>
    <message id="清空条件">
        <source>清空条件</source>
        <translation>Clear</translation>
    </message>
    <message id="(%ld项)">
        <source>(%ld项)</source>
        <translation> (%ld keys)</translation>
    </message>
    <message id="启动或暂停">
        <source>启动或暂停</source>
        <translation>Start or pause</translation>
    </message>
    <message id="网格条件撤单">
        <source>网格条件撤单</source>
        <translation>Grid order cancel</translation>
    </message>
    <message id="该委托单与网格条件关联，若进行撤单，对应的网格条件也会被撤单，在列表最右侧可查看对应的条件单。">
        <source>该委托单与网格条件关联，若进行撤单，对应的网格条件也会被撤单，在列表最右侧可查看对应的条件单。</source>
        <translation>This order is linked to a grid condition: cancelling it cancels the condition too (see the list's far right).</translation>
    </message>
    <message id="该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单。">
        <source>该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单。</source>
        <translation>This order is linked to a grid condition; cancelling it also cancels the grid condition.</translation>
    </message>
    <message id="知道了">
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
    <message id="张">
        <source>张</source>
        <translation> contracts</translation>
    </message>
    <message id="(支持夜市)">
        <source>(支持夜市)</source>
        <translation> (night session)</translation>
    </message>
    <message id="市价">
        <source>市价</source>
        <translation>Market</translation>
    </message>
    <message id="查看">
        <source>查看</source>
        <translation>View</translation>
    </message>
</context>
</TS>
