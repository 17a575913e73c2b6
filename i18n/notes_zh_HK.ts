<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="修改笔记">
        <source>修改笔记</source>
        <translation>修改筆記</translation>
    </message>
    <message id="共计%ld条笔记">
        <source>共计%ld条笔记</source>
        <translation>共計%ld條筆記</translation>
    </message>
    <message id="删除笔记">
        <source>删除笔记</source>
        <translation>刪除筆記</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message id="新建笔记">
        <source>新建笔记</source>
        <translation>新建筆記</translation>
    </message>
    <message id="是否删除此条笔记？">
        <source>是否删除此条笔记？</source>
        <translation>是否刪除此條筆記？</translation>
    </message>
    <message id="暂无数据">
        <source>暂无数据</source>
        <translation>暫無數據</translation>
    </message>
    <message id="暂无笔记, 点击">
        <source>暂无笔记, 点击</source>
        <translation>暫無筆記, 點擊</translation>
    </message>
    <message id="点击修改标题">
        <source>点击修改标题</source>
        <translation>點擊修改標題</translation>
    </message>
    <message id='点击编辑笔记内容,输入"$/￥"可插入股票'>
        <source>点击编辑笔记内容,输入"$/￥"可插入股票</source>
        <translation>點擊編輯筆記內容,輸入"$/￥"可插入股票</translation>
    </message>
    <message id="确认">
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message id="笔记含有无法保存的字符，请修改后再试">
        <source>笔记含有无法保存的字符，请修改后再试</source>
        <translation>筆記含有無法保存的字元，請修改後再試</translation>
    </message>
    <message id="输入标题关键字">
        <source>输入标题关键字</source>
        <translation>輸入標題關鍵字</translation>
    </message>
</context>
</TS>
