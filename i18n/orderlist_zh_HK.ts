<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="待成交">
        <source>待成交</source>
        <translation>待成交</translation>
    </message>
    <message id="组合排序">
        <source>组合排序</source>
        <translation>組合排序</translation>
    </message>
    <message id="清空条件">
        <source>清空条件</source>
        <translation>清空條件</translation>
    </message>
    <message id="(%ld项)">
        <source>(%ld项)</source>
        <translation>(%ld項)</translation>
    </message>
    <message id="启动或暂停">
        <source>启动或暂停</source>
        <translation>啟動或暫停</translation>
    </message>
    <message id="网格条件撤单">
        <source>网格条件撤单</source>
        <translation>網格條件撤單</translation>
    </message>
    <message id="该委托单与网格条件关联，若进行撤单，对应的网格条件也会被撤单，在列表最右侧可查看对应的条件单。">
        <source>该委托单与网格条件关联，若进行撤单，对应的网格条件也会被撤单，在列表最右侧可查看对应的条件单。</source>
        <translation>該委託單與網格條件關聯，若進行撤單，對應的網格條件也會被撤單，在列表最右側可查看對應的條件單。</translation>
    </message>
    <message id="该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单。">
        <source>该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单。</source>
        <translation>該委託單與網格條件關聯，撤單後，對應的網格條件也會被撤單。</translation>
    </message>
    <message id="知道了">
        <source>知道了</source>
        <translation>知道了</translation>
    </message>
    <message id="张">
        <source>张</source>
        <translation>張</translation>
    </message>
    <message id="(支持夜市)">
        <source>(支持夜市)</source>
        <translation>(支持夜市)</translation>
    </message>
    <message id="市价">
        <source>市价</source>
        <translation>市價</translation>
    </message>
    <message id="撤单">
        <source>撤单</source>
        <translation>撤單</translation>
    </message>
    <message id="改单">
        <source>改单</source>
        <translation>改單</translation>
    </message>
    <message id="查看">
        <source>查看</source>
        <translation>查看</translation>
    </message>
</context>
</TS>
